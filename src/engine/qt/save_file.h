#pragma once

#include <functional>

#include <QIODevice>
#include <QString>

// Writes a file whole or not at all: write fills the device it is given, and
// the file takes the place of path only when write returned true and every
// byte reached the file system (a temporary file in the same folder, then a
// rename; see AtomicFile). False otherwise, path untouched, with the errno
// value in *error (0 when write itself gave up).
bool SaveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, int* error = nullptr);

// SaveFileWhole of a block of bytes.
bool SaveBytesWhole(const QString& path, const QByteArray& bytes, int* error = nullptr);
