#include "conversion_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>

#include <utility>

#include "gui_common/message_boxes.h"
#include "bit_btn.h"
#include "directory_list_box.h"
#include "drive_combo_box.h"
#include "engine/file_identity.h"
#include "convert/conversion_messages.h"
#include "formats/epw_file.h"
#include "funcoes_instance.h"
#include "progress_bar_sink.h"
#include "file_list_box.h"
#include "filter_combo_box.h"
#include "form_font.h"

namespace {

// The captions of both file groups.
const QString FileNameCaption = QStringLiteral("Nome do arquivo:");
const QString FileTypeCaption = QStringLiteral("Arquivos do tipo:");

bool HasWildcard(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The glyph of the Visualizar buttons: a small chart with its saturation
// line and a few hours marked.
QIcon ChartGlyph()
{
    static const char* const rows[] = {
        "............",  //
        ".#..........",  //
        ".#.......b..",  //
        ".#......b...",  //
        ".#.....b.r..",  //
        ".#....b.r...",  //
        ".#...b..rr..",  //
        ".#..b..r....",  //
        ".#.b........",  //
        ".#b.........",  //
        ".##########.",  //
        "............",
    };
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            switch (rows[y][x]) {
            case '#': image.setPixel(x, y, qRgb(0, 0, 0)); break;
            case 'b': image.setPixel(x, y, qRgb(0, 0, 255)); break;
            case 'r': image.setPixel(x, y, qRgb(255, 0, 0)); break;
            default: break;
            }
        }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

ConversionDialog::ConversionDialog(QWidget* mainForm, int helpContext)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      mainForm(mainForm),
      helpContext(helpContext)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFont(FormFont());

    GroupBox5 = new QGroupBox(this);
    DirectoryListBox3 = new TDirectoryListBox(GroupBox5);
    FileListBox3 = new TFileListBox(GroupBox5);
    Label6 = new QLabel(FileNameCaption, GroupBox5);
    Edit6 = new QLineEdit(GroupBox5);
    Label8 = new QLabel(FileTypeCaption, GroupBox5);
    FilterComboBox3 = new TFilterComboBox(GroupBox5);
    Label9 = new QLabel(QStringLiteral("Procurar em:"), GroupBox5);
    DriveComboBox3 = new TDriveComboBox(GroupBox5);
    BitBtn1 = new TBitBtn(ChartGlyph(), QStringLiteral("Visualizar"), GroupBox5);

    GroupBox4 = new QGroupBox(this);
    DirectoryListBox2 = new TDirectoryListBox(GroupBox4);
    FileListBox2 = new TFileListBox(GroupBox4);
    Label7 = new QLabel(FileNameCaption, GroupBox4);
    Edit4 = new QLineEdit(GroupBox4);
    Label10 = new QLabel(FileTypeCaption, GroupBox4);
    FilterComboBox2 = new TFilterComboBox(GroupBox4);
    Label11 = new QLabel(QStringLiteral("Procurar em:"), GroupBox4);
    DriveComboBox2 = new TDriveComboBox(GroupBox4);

    for (auto [dirs, files, edit, filter, drive] :
         {std::tuple{DirectoryListBox3, FileListBox3, Edit6, FilterComboBox3, DriveComboBox3},
          std::tuple{DirectoryListBox2, FileListBox2, Edit4, FilterComboBox2, DriveComboBox2}}) {
        dirs->SetFileList(files);
        files->SetFileEdit(edit);
        filter->SetFileList(files);
        drive->SetDirList(dirs);
    }

    GroupBox2 = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("Dia / Mes"), GroupBox2);
    Label2 = new QLabel(QStringLiteral("Hora"), GroupBox2);
    Label3 = new QLabel(QStringLiteral("Início:"), GroupBox2);
    ComboBox1 = NumberList(GroupBox2, 1, 31);
    ComboBox2 = NumberList(GroupBox2, 1, 12);
    ComboBox3 = NumberList(GroupBox2, 0, 23);
    Label4 = new QLabel(QStringLiteral("Fim:"), GroupBox2);
    ComboBox4 = NumberList(GroupBox2, 1, 31);
    ComboBox5 = NumberList(GroupBox2, 1, 12);
    ComboBox6 = NumberList(GroupBox2, 0, 23);

    GroupBox1 = new QGroupBox(QStringLiteral("Dados ambientais:"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Pressão Barométrica (kPA)"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("Altitude (m)"), GroupBox1);
    RadioButton2->setChecked(true);
    Edit5 = new QLineEdit(QStringLiteral("0"), GroupBox1);

    GroupBox6 = new QGroupBox(QStringLiteral("Arquivo EPW:"), this);
    Label14 = new QLabel(QStringLiteral("Pressão barométrica:"), GroupBox6);
    ComboBox10 = new QComboBox(GroupBox6);
    // In the order of PressureSource.
    ComboBox10->addItems({QStringLiteral("Pressão ou altitude digitada"), QStringLiteral("Altitude do arquivo EPW"),
                          QStringLiteral("Pressão horária da estação (EPW)")});
    // The command line's default: the file's own elevation.
    ComboBox10->setCurrentIndex(1);
    Label15 = new QLabel(QStringLiteral("Umidade do ar:"), GroupBox6);
    ComboBox11 = new QComboBox(GroupBox6);
    // In the order of HumiditySource.
    ComboBox11->addItems({QStringLiteral("Ponto de orvalho"), QStringLiteral("Umidade relativa")});

    Button3 = new QPushButton(QStringLiteral("Ajuda"), this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Label5 = new QLabel(QStringLiteral("Aguarde..."), this);
    Label5->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ResetProgress();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &ConversionDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ConversionDialog::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ConversionDialog::BitBtn1Click);
    connect(ComboBox2, &QComboBox::activated, this, &ConversionDialog::ComboBox2Change);
    connect(ComboBox5, &QComboBox::activated, this, &ConversionDialog::ComboBox5Change);
    connect(RadioButton1, &QRadioButton::clicked, this, &ConversionDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &ConversionDialog::RadioButton2Click);
    connect(DirectoryListBox2, &TDirectoryListBox::Changed, this, &ConversionDialog::DirectoryListBox2Change);
    connect(ComboBox10, &QComboBox::currentIndexChanged, this, &ConversionDialog::ComboBox10Change);
    // The kind of the input decides which controls apply.
    connect(Edit6, &QLineEdit::textChanged, this, &ConversionDialog::UpdateInputKind);
    connect(DirectoryListBox3, &TDirectoryListBox::Changed, this, &ConversionDialog::UpdateInputKind);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &ConversionDialog::Button3Click);
    // The first control of the tab order has the focus at the first opening.
    DirectoryListBox3->setFocus();
}

ConversionDialog::~ConversionDialog()
{
    if (ownsEngine) {
        delete Funcoes;
        Funcoes = nullptr;
    }
}

void ConversionDialog::Open()
{
    // A fresh engine object for this opening, owned until the dialog closes.
    delete Funcoes;
    Funcoes = new TFuncoes;
    ownsEngine = true;
    show();
    ApplyOpeningSettings();
    RestoreSettings();
}

QComboBox* ConversionDialog::NumberList(QWidget* parent, int first, int last)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->setMaxVisibleItems(8);
    for (int n = first; n <= last; ++n)
        list->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    list->setCurrentIndex(0);
    return list;
}

void ConversionDialog::ApplyOpeningSettings()
{
    ResetProgress();
    ComboBox2->setCurrentIndex(0);
    RefillDays(ComboBox1, 1);
    ComboBox1->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(11);
    RefillDays(ComboBox4, 12);
    ComboBox4->setCurrentIndex(ComboBox4->count() - 1);
    ComboBox6->setCurrentIndex(23);
}

void ConversionDialog::Button2Click() { close(); }

void ConversionDialog::Button3Click() { emit HelpRequested(helpContext); }

void ConversionDialog::BitBtn1Click()
{
    emit ChartRequested(this, ChartFilePath());
}

void ConversionDialog::ComboBox2Change() { RefillDays(ComboBox1, SelectedNumber(ComboBox2)); }

void ConversionDialog::ComboBox5Change() { RefillDays(ComboBox4, SelectedNumber(ComboBox5)); }

void ConversionDialog::RadioButton1Click() { Edit5->setText(QStringLiteral("101.125")); }

void ConversionDialog::RadioButton2Click() { Edit5->setText(QStringLiteral("0")); }

void ConversionDialog::DirectoryListBox2Change() { FileListBox2->SetDirectory(DirectoryListBox2->Directory()); }

void ConversionDialog::ComboBox10Change() { EnableForInput(); }

void ConversionDialog::UpdateInputKind()
{
    const QString name = Edit6->text();
    const QString path = InputPath();
    inputEpw = !name.isEmpty() && !HasWildcard(name) && QFileInfo(path).isFile() && LooksLikeEpw(LocalPath(path));
    if (path != lastInputPath) {
        lastInputPath = path;
        if (!name.isEmpty() && !HasWildcard(name))
            ProposeForInput(path);
    }
    EnableForInput();
}

void ConversionDialog::EnableForInput()
{
    // The pressure source and the humidity column are read from EPW files
    // alone; any other file takes the typed pressure or altitude.
    GroupBox6->setEnabled(inputEpw);
    const bool typed = !inputEpw || ChosenPressureSource() == PressureSource::Entered;
    for (QWidget* control : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                             static_cast<QWidget*>(Edit5)})
        control->setEnabled(typed);
}

PressureSource ConversionDialog::ChosenPressureSource() const
{
    switch (ComboBox10->currentIndex()) {
    case 1:
        return PressureSource::FileElevation;
    case 2:
        return PressureSource::StationHourly;
    default:
        return PressureSource::Entered;
    }
}

HumiditySource ConversionDialog::ChosenHumidity() const
{
    return ComboBox11->currentIndex() == 1 ? HumiditySource::RelativeHumidity : HumiditySource::DewPoint;
}

void ConversionDialog::RefillDays(QComboBox* days, int month)
{
    const int n = TFuncoes::DaysInMonth(month);
    const int remembered = days->currentIndex();
    QStringList items;
    for (int day = 1; day <= n; ++day)
        items << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    days->clear();
    days->addItems(items);
    days->setCurrentIndex(remembered < n - 1 ? remembered : n - 1);
}

int ConversionDialog::SelectedNumber(const QComboBox* list) { return list->currentText().toInt(); }

void ConversionDialog::ChooseNumber(QComboBox* list, int value)
{
    const int index = list->findText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
    if (index >= 0)
        list->setCurrentIndex(index);
}

namespace {

// The settings of the two file groups, by the prefix of their keys.
struct FileGroupKeys {
    const char* prefix;
    TDirectoryListBox* dirs;
    TFileListBox* files;
    TFilterComboBox* filter;
    QLineEdit* edit;
};

QString Key(const char* prefix, const char* name) { return QString::fromLatin1(prefix) + QLatin1String(name); }

// Day, month and hour of a date in three number lists.
struct DateKeys {
    const char* prefix;
    QComboBox* day;
    QComboBox* month;
    QComboBox* hour;
};

}  // namespace

void ConversionDialog::SaveSettings() const
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(metaObject()->className()));
    for (const FileGroupKeys& g : {FileGroupKeys{"input", DirectoryListBox3, FileListBox3, FilterComboBox3, Edit6},
                                   FileGroupKeys{"output", DirectoryListBox2, FileListBox2, FilterComboBox2, Edit4}}) {
        settings.setValue(Key(g.prefix, "Folder"), g.dirs->Directory());
        settings.setValue(Key(g.prefix, "Filter"), g.filter->currentIndex());
        settings.setValue(Key(g.prefix, "Mask"), g.files->Mask());
        settings.setValue(Key(g.prefix, "Name"), g.edit->text());
    }
    settings.setValue(QStringLiteral("pressureGiven"), RadioButton1->isChecked());
    settings.setValue(QStringLiteral("value"), Edit5->text());
    settings.setValue(QStringLiteral("pressureSource"), ComboBox10->currentIndex());
    settings.setValue(QStringLiteral("humidity"), ComboBox11->currentIndex());
    for (const DateKeys& d : {DateKeys{"start", ComboBox1, ComboBox2, ComboBox3},
                              DateKeys{"end", ComboBox4, ComboBox5, ComboBox6}}) {
        settings.setValue(Key(d.prefix, "Day"), SelectedNumber(d.day));
        settings.setValue(Key(d.prefix, "Month"), SelectedNumber(d.month));
        settings.setValue(Key(d.prefix, "Hour"), SelectedNumber(d.hour));
    }
    SaveOwnSettings(settings);
}

void ConversionDialog::RestoreSettings()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(metaObject()->className()));
    if (settings.childKeys().isEmpty())
        return;  // nothing saved yet: the dialog's own defaults
    // The output group first: entering a folder makes it the process's
    // current directory, and the input's comes last, as when chosen by hand.
    for (const FileGroupKeys& g : {FileGroupKeys{"output", DirectoryListBox2, FileListBox2, FilterComboBox2, Edit4},
                                   FileGroupKeys{"input", DirectoryListBox3, FileListBox3, FilterComboBox3, Edit6}}) {
        // A folder gone since stays unchosen: the list keeps the one it shows.
        const QString folder = settings.value(Key(g.prefix, "Folder")).toString();
        if (!folder.isEmpty())
            g.dirs->SetDirectory(folder);
        const int filter = settings.value(Key(g.prefix, "Filter"), -1).toInt();
        if (filter >= 0 && filter < g.filter->count())
            g.filter->setCurrentIndex(filter);
        if (settings.contains(Key(g.prefix, "Mask")))
            g.files->SetMask(settings.value(Key(g.prefix, "Mask")).toString());
        if (settings.contains(Key(g.prefix, "Name")))
            g.edit->setText(settings.value(Key(g.prefix, "Name")).toString());
    }
    if (settings.contains(QStringLiteral("pressureGiven")))
        (settings.value(QStringLiteral("pressureGiven")).toBool() ? RadioButton1 : RadioButton2)->setChecked(true);
    if (settings.contains(QStringLiteral("value")))
        Edit5->setText(settings.value(QStringLiteral("value")).toString());
    for (auto [key, list] : {std::pair{"pressureSource", ComboBox10}, std::pair{"humidity", ComboBox11}}) {
        const int index = settings.value(QString::fromLatin1(key), -1).toInt();
        if (index >= 0 && index < list->count())
            list->setCurrentIndex(index);
    }
    for (const DateKeys& d : {DateKeys{"start", ComboBox1, ComboBox2, ComboBox3},
                              DateKeys{"end", ComboBox4, ComboBox5, ComboBox6}}) {
        if (!settings.contains(Key(d.prefix, "Month")))
            continue;
        ChooseNumber(d.month, settings.value(Key(d.prefix, "Month")).toInt());
        RefillDays(d.day, SelectedNumber(d.month));
        ChooseNumber(d.day, settings.value(Key(d.prefix, "Day")).toInt());
        ChooseNumber(d.hour, settings.value(Key(d.prefix, "Hour")).toInt());
    }
    RestoreOwnSettings(settings);
    UpdateInputKind();
}

QString ConversionDialog::JoinPath(const QString& dir, const QString& name)
{
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

QString ConversionDialog::InputPath() const { return JoinPath(DirectoryListBox3->Directory(), Edit6->text()); }

QString ConversionDialog::OutputPath() const { return JoinPath(DirectoryListBox2->Directory(), Edit4->text()); }

QWidget* ConversionDialog::FocusFor(ConversionOutcome outcome) const
{
    switch (outcome) {
    case ConversionOutcome::InvalidValue:
        return Edit5;
    case ConversionOutcome::BadInterval:
        return ComboBox1;
    case ConversionOutcome::InputNotOpened:
        return DirectoryListBox3;
    case ConversionOutcome::SameFile:
    case ConversionOutcome::OutputNotOpened:
        return DirectoryListBox2;
    case ConversionOutcome::StationPressureNeedsEpw:
        return ComboBox10;
    default:
        return nullptr;
    }
}

void ConversionDialog::Button1Click()
{
    // A pattern typed as a name filters the file list, and that is all.
    const QString inputName = Edit6->text();
    const QString outputName = Edit4->text();
    bool filtered = false;
    if (HasWildcard(outputName)) {
        FileListBox2->SetMask(outputName);
        filtered = true;
    }
    if (HasWildcard(inputName)) {
        FileListBox3->SetMask(inputName);
        filtered = true;
    }
    if (filtered)
        return;
    SaveSettings();
    // The file named now may not be the one looked at when the name was typed.
    UpdateInputKind();

    ConversionEntries entries;
    entries.kind = Kind();
    entries.pressureGiven = RadioButton1->isChecked();
    entries.valueText = Edit5->text().toStdString();
    entries.pressureSource = inputEpw ? ChosenPressureSource() : PressureSource::Entered;
    entries.humidity = ChosenHumidity();
    entries.start = {SelectedNumber(ComboBox1), SelectedNumber(ComboBox2), SelectedNumber(ComboBox3)};
    entries.end = {SelectedNumber(ComboBox4), SelectedNumber(ComboBox5), SelectedNumber(ComboBox6)};
    entries.inputPath = LocalPath(InputPath());
    entries.outputPath = LocalPath(OutputPath());
    FillEntries(entries);

    // The job holds the engine object's files; it ends before the dialog
    // closes, which destroys that object.
    ConversionResult result;
    {
        ConversionJob job(*Funcoes, entries);
        const QString question = QString::fromStdString(OverwriteQuestion(entries.kind));
        result = job.Check([&] { return Messages().AskYesNo(this, question, QStringLiteral("Atenção!!!")); });
        if (result.outcome == ConversionOutcome::OutputExists)
            return;  // the user chose to keep the file
        if (!result.ok()) {
            Refuse(QString::fromStdString(DescribeConversion(result, entries.kind)), FocusFor(result.outcome));
            return;
        }
        ResetProgress();
        RunBusy([this, &job, &result] {
            ProgressBarSink progress(ProgressBar1);
            result = job.Run(progress);
        });
    }
    if (!result.ok()) {
        ResetProgress();
        Refuse(QString::fromStdString(DescribeConversion(result, entries.kind)), nullptr);
        return;
    }
    FillProgress();
    RefreshFileLists();
    // A weather file: what the command line says too, the hours written, the
    // station, the pressure and the humidity column. A TRY file from any
    // input: the records written and the pressure.
    std::string text = DescribeConversion(result, entries.kind);
    if (result.epw)
        text += "\n" + DescribeWritten(result, entries.kind) + "\n" + DescribeWeatherFile(result);
    else if (entries.kind == ConversionKind::Try)
        text += "\n" + DescribeWritten(result, entries.kind) + "\n" + DescribePressure(result) + "\n" +
                DescribeRawHumidity(entries.rhInput);
    else if (result.run.endedEarly)
        text += "\n" + DescribeEndedEarly(result.run);
    Messages().Show(this, QString::fromStdString(text), QStringLiteral("OK"));
    if (entries.kind == ConversionKind::Properties)
        ResetProgress();
    close();
}

void ConversionDialog::Refuse(const QString& text, QWidget* focus)
{
    Messages().Show(this, text, QStringLiteral("Erro"));
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void ConversionDialog::BeginBusy()
{
    Button2->setEnabled(false);
    Button2->repaint();
    Label5->show();
    Label5->repaint();
}

void ConversionDialog::EndBusy()
{
    Label5->hide();
    repaint(Label5->geometry());
    Button2->setEnabled(true);
}

void ConversionDialog::RunBusy(const std::function<void()>& run)
{
    BeginBusy();
    try {
        run();
    } catch (...) {
        EndBusy();  // the job closes its files as the exception leaves it
        throw;
    }
    EndBusy();
}

void ConversionDialog::ResetProgress()
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void ConversionDialog::FillProgress()
{
    // The steps count the hours read, which stop short of the bar's whole
    // year when the interval ends earlier or the year has 8760 hours.
    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->repaint();
}

void ConversionDialog::RefreshFileLists()
{
    FileListBox2->Update();
    // QFileInfo compares the folders' canonical paths.
    if (QFileInfo(FileListBox3->Directory()) == QFileInfo(FileListBox2->Directory()))
        FileListBox3->Update();
}

void ConversionDialog::SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void ConversionDialog::PlaceLabel(QLabel* label, int left, int top)
{
    label->adjustSize();
    label->move(left, top);
}

void ConversionDialog::closeEvent(QCloseEvent* event)
{
    // A disabled window (the chart window is open) takes no input, not even
    // its close box.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    SaveSettings();
    if (mainForm)
        mainForm->setEnabled(true);
    if (ownsEngine) {
        delete Funcoes;
        Funcoes = nullptr;
        ownsEngine = false;
    }
    event->accept();
}

void ConversionDialog::reject() { close(); }

void ConversionDialog::showEvent(QShowEvent* event)
{
    // Files may have come and gone while the dialog was hidden.
    for (TDirectoryListBox* dirs : {DirectoryListBox3, DirectoryListBox2})
        dirs->Update();
    for (TFileListBox* files : {FileListBox3, FileListBox2})
        files->Update();
    UpdateInputKind();
    QDialog::showEvent(event);
}

void ConversionDialog::PlaceFileGroups()
{
    GroupBox5->setGeometry(8, 8, 329, 233);
    DirectoryListBox3->setGeometry(8, 24, 145, 97);
    FileListBox3->setGeometry(152, 24, 153, 97);
    PlaceLabel(Label6, 8, 144);
    Edit6->setGeometry(96, 136, 145, 21);
    PlaceLabel(Label8, 8, 176);
    FilterComboBox3->setGeometry(96, 168, 145, 21);
    PlaceLabel(Label9, 8, 204);
    DriveComboBox3->setGeometry(96, 198, 145, 19);
    GroupBox4->setGeometry(344, 8, 329, 233);
    DirectoryListBox2->setGeometry(8, 24, 145, 97);
    FileListBox2->setGeometry(152, 24, 153, 97);
    PlaceLabel(Label7, 13, 144);
    Edit4->setGeometry(104, 136, 145, 21);
    PlaceLabel(Label10, 10, 176);
    FilterComboBox2->setGeometry(104, 168, 145, 21);
    PlaceLabel(Label11, 13, 204);
    DriveComboBox2->setGeometry(104, 198, 145, 19);
}

void ConversionDialog::PlaceIntervalGroup(int left)
{
    GroupBox2->setGeometry(left, 248, 201, 121);
    PlaceLabel(Label1, 64, 24);
    PlaceLabel(Label2, 144, 24);
    PlaceLabel(Label3, 8, 48);
    ComboBox1->setGeometry(48, 44, 41, 21);
    ComboBox2->setGeometry(88, 44, 41, 21);
    ComboBox3->setGeometry(136, 44, 41, 21);
    PlaceLabel(Label4, 8, 80);
    ComboBox4->setGeometry(48, 76, 41, 21);
    ComboBox5->setGeometry(88, 76, 41, 21);
    ComboBox6->setGeometry(136, 76, 41, 21);
}

void ConversionDialog::PlaceEpwGroup(int left, int top, int width)
{
    GroupBox6->setGeometry(left, top, width, 81);
    // The pressure list takes the longer texts: 56 % of the width that the
    // two lists share inside the frame, 8 pixels apart.
    const int inner = width - 16;
    const int pressureWidth = (inner - 8) * 56 / 100;
    PlaceLabel(Label14, 8, 24);
    ComboBox10->setGeometry(8, 44, pressureWidth, 21);
    const int humidityLeft = 8 + pressureWidth + 8;
    PlaceLabel(Label15, humidityLeft, 24);
    ComboBox11->setGeometry(humidityLeft, 44, width - 8 - humidityLeft, 21);
}
