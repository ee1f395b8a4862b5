#include "engine/qt/save_file.h"

#include <cerrno>

#include <QFile>

#include "engine/atomic_file.h"

bool SaveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, int* error)
{
    int failure = 0;
    const auto fail = [&](int why) {
        if (error)
            *error = why;
        return false;
    };
    AtomicFile target;
    if (!target.Open(QFile::encodeName(path).toStdString(), failure))
        return fail(failure);
    bool written = false;
    {
        // The device writes through the temporary file's own stream, which
        // Commit flushes and closes, so a full disk shows there at the latest.
        QFile device;
        if (!device.open(target.Stream(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail(EIO);
        written = write(device) && device.flush() && device.error() == QFileDevice::NoError;
        if (!written && device.error() != QFileDevice::NoError)
            failure = errno != 0 ? errno : EIO;
        device.close();
    }
    if (!written) {
        target.Abandon();
        return fail(failure);
    }
    if (!target.Commit(failure))
        return fail(failure);
    return true;
}

bool SaveBytesWhole(const QString& path, const QByteArray& bytes, int* error)
{
    return SaveFileWhole(
        path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}
