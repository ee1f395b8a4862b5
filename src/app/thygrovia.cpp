#include "thygrovia.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "convert/gui/form_font.h"
#include "help_window.h"

THygrovia::THygrovia(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hygrovia"));
    setFont(FormFont());
    setFixedSize(401, 347);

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
    Bevel1->setGeometry(32, 144, 337, 177);

    Button1 = new QPushButton(QStringLiteral("Gerar arquivo de propriedades psicrométricas do ar"), this);
    Button1->setGeometry(72, 176, 257, 33);
    Button2 = new QPushButton(QStringLiteral("Gerar arquivo TRY"), this);
    Button2->setGeometry(72, 216, 257, 33);
    Button3 = new QPushButton(QStringLiteral("Ajuda"), this);
    Button3->setGeometry(88, 264, 225, 25);

    connect(Button1, &QPushButton::clicked, this, &THygrovia::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THygrovia::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &THygrovia::Button3Click);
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

void THygrovia::closeEvent(QCloseEvent* event)
{
    if (!isEnabled())
        event->ignore();
    else
        event->accept();
}
