#include "thygrovia.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "convert/gui/form_font.h"
#include "gui_common/dropped_files.h"
#include "help_window.h"

THygrovia::THygrovia(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hygrovia"));
    setFont(FormFont());
    setFixedSize(401, 387);
    setAcceptDrops(true);

    Label1 = new QLabel(QStringLiteral("Hygrovia"), this);
    // 48 pixels high: the height of the character cell.
    QFont title = NamedFont(QStringLiteral("Times New Roman"), 48);
    const int cell = QFontMetrics(title).height();
    if (cell > 48)
        title.setPixelSize(48 * 48 / cell);
    Label1->setFont(title);
    QPalette green = Label1->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Label1->setPalette(green);
    Label1->setGeometry(193, 56, 170, 55);

    Image1 = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/hygrovia/hygrovia.bmp"));
    Image1->setPixmap(picture);
    Image1->setGeometry(32, 32, picture.width(), picture.height());

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(32, 144, 337, 217);

    Button1 = new QPushButton(QStringLiteral("Gerar arquivo de propriedades psicrométricas do ar"), this);
    Button1->setGeometry(72, 176, 257, 33);
    Button2 = new QPushButton(QStringLiteral("Gerar arquivo TRY"), this);
    Button2->setGeometry(72, 216, 257, 33);
    // The analysis of a weather year and, beside it, the processes of air
    // handling on a chart of their own, without a weather file.
    Button4 = new QPushButton(QStringLiteral("Análise climática..."), this);
    Button4->setGeometry(72, 256, 126, 33);
    Button5 = new QPushButton(QStringLiteral("Processos..."), this);
    Button5->setGeometry(203, 256, 126, 33);
    Button5->setToolTip(QStringLiteral("Estados do ar e processos de tratamento de ar, sem arquivo climático"));
    Button3 = new QPushButton(QStringLiteral("Ajuda"), this);
    Button3->setGeometry(88, 304, 225, 25);
    // Tab goes down the buttons in the order they are drawn.
    setTabOrder(Button2, Button4);
    setTabOrder(Button4, Button5);
    setTabOrder(Button5, Button3);

    connect(Button1, &QPushButton::clicked, this, &THygrovia::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THygrovia::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &THygrovia::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &THygrovia::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &THygrovia::Button5Click);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &THygrovia::Button3Click);
    FormCreate();
}

void THygrovia::Button1Click()
{
    setEnabled(false);
    emit PropertiesDialogRequested();
}

void THygrovia::Button2Click()
{
    setEnabled(false);
    emit TryDialogRequested();
}

void THygrovia::Button3Click() { ShowHelp(HelpContext); }

void THygrovia::Button4Click() { emit AnalysisRequested(QString()); }

void THygrovia::Button5Click() { emit ProcessesRequested(); }

void THygrovia::dragEnterEvent(QDragEnterEvent* event)
{
    if (isEnabled() && !DroppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void THygrovia::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& file : files)
        emit AnalysisRequested(file);
}

void THygrovia::closeEvent(QCloseEvent* event)
{
    if (!isEnabled() || (MayClose && !MayClose()))
        event->ignore();
    else
        event->accept();
}
