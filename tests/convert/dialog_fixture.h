#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "chart/gui/tform5.h"
#include "convert/gui/conversion_dialog.h"
#include "convert/gui/directory_list_box.h"
#include "convert/gui/funcoes_instance.h"
#include "cli_run.h"
#include "fake_messages.h"

// The first line of a message: the outcome, before what the run adds (where
// a short input ended).
inline QString FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

// How full a progress bar stands, in percent (a bar reset below its
// minimum stands at 0).
inline int BarPercent(const QProgressBar* bar)
{
    const int span = bar->maximum() - bar->minimum();
    if (span <= 0 || bar->value() < bar->minimum())
        return 0;
    return 100 * (bar->value() - bar->minimum()) / span;
}

// Presses OK after leaving the progress bar part-way, as an earlier run
// would have; returns the lowest value the bar showed while the run was
// busy (its busy label shown).
inline int LowestBarValueOfARun(ConversionDialog* dialog)
{
    dialog->ProgressBar1->setRange(1, 8760);
    dialog->ProgressBar1->setValue(5000);
    int lowest = std::numeric_limits<int>::max();
    const QMetaObject::Connection watch =
        QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, dialog, [&](int value) {
            if (dialog->Label5->isVisible())
                lowest = std::min(lowest, value);
        });
    dialog->Button1Click();
    QObject::disconnect(watch);
    return lowest;
}


// Message boxes that note how full a progress bar stood when each box was
// shown, then answer as the fixture's own boxes do. Installed for the life of
// the object.
class BarWatchingMessages final : public MessageBoxes {
public:
    BarWatchingMessages(const QProgressBar* bar, FakeMessages& answering) : bar(bar), answering(answering)
    {
        SetMessages(this);
    }
    ~BarWatchingMessages() override { SetMessages(&answering); }
    BarWatchingMessages(const BarWatchingMessages&) = delete;
    BarWatchingMessages& operator=(const BarWatchingMessages&) = delete;

    void Show(QWidget* parent, const QString& text, const QString& caption) override
    {
        percents.push_back(BarPercent(bar));
        answering.Show(parent, text, caption);
    }
    bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) override
    {
        return answering.AskYesNo(parent, text, caption);
    }

    std::vector<int> percents;  // one for each box shown

private:
    const QProgressBar* bar;
    FakeMessages& answering;
};

// A scratch folder as the current directory, a stand-in main window, the
// chart window and message boxes answered by the test; the dialog under test
// is opened the way the main window opens it.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDirectory = QDir::currentPath();
        // Each test starts from the dialogs' own defaults: nothing remembered
        // (the test program keeps its settings in a folder of its own).
        QSettings().clear();
        ASSERT_TRUE(scratch.isValid());
        root = QDir(scratch.path()).canonicalPath();
        ASSERT_TRUE(QDir::setCurrent(root));
        mainForm = std::make_unique<QWidget>();
        chartWindow = std::make_unique<TForm5>();
    }

    void TearDown() override
    {
        chartWindow.reset();
        delete Funcoes;
        Funcoes = nullptr;
        QSettings().clear();
        QDir::setCurrent(savedDirectory);
    }

    // What the main window does to open a dialog; Visualizar shows the chart
    // window as start-up wires it.
    void Open(ConversionDialog* dialog)
    {
        QObject::connect(dialog, &ConversionDialog::ChartRequested, chartWindow.get(), &TForm5::ShowChart,
                         Qt::UniqueConnection);
        mainForm->setEnabled(false);
        dialog->Open();
    }

    // The user picks the item with this text.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Copies a fixture from the test data into the scratch folder.
    QString CopyFixture(const QString& name, const QString& as = QString())
    {
        const QString target = Path(as.isEmpty() ? name : as);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(HYGROVIA_TEST_DATA "/") + name, target)) << name.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    QString Path(const QString& name) const { return QDir(root).filePath(name); }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList Days(const QComboBox* list)
    {
        QStringList days;
        for (int i = 0; i < list->count(); ++i)
            days << list->itemText(i);
        return days;
    }

    // "01" .. up to n.
    static QStringList DayList(int n)
    {
        QStringList days;
        for (int d = 1; d <= n; ++d)
            days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        return days;
    }

#ifdef HYGROVIA_CLI
    // hygrovia-cli with these arguments, run in the scratch folder.
    CliRun RunCli(const QStringList& arguments) const
    {
        std::string args;
        for (const QString& a : arguments)
            args += (args.empty() ? "" : " ") + ShellWord(QFile::encodeName(a).toStdString());
        return RunCliIn(QFile::encodeName(root).toStdString(), args);
    }
#endif

    // Presses Tab again and again from the first control of the dialog,
    // round the whole tab order more than once; the controls that had the
    // focus on the way.
    static QSet<QWidget*> TabThrough(ConversionDialog* dialog, int presses)
    {
        QSet<QWidget*> visited;
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->DirectoryListBox3->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < presses; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                break;
            visited.insert(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return visited;
    }

    // The pressure source and the humidity column as the user picks them.
    static void ChooseWeatherSources(ConversionDialog* dialog, int pressureIndex, int humidityIndex)
    {
        Choose(dialog->ComboBox10, dialog->ComboBox10->itemText(pressureIndex));
        Choose(dialog->ComboBox11, dialog->ComboBox11->itemText(humidityIndex));
    }

    QString savedDirectory;
    QTemporaryDir scratch;
    QString root;
    std::unique_ptr<QWidget> mainForm;
    std::unique_ptr<TForm5> chartWindow;
    FakeMessages messages;
};
