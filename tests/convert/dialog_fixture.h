#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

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

// A scratch folder as the current directory, a stand-in main window, the
// chart window and message boxes answered by the test; the dialog under test
// is opened the way the main window opens it.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDirectory = QDir::currentPath();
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
