#pragma once

#include <QStringList>

class QMimeData;

// The local files among dragged or dropped data (file: URLs), in order;
// empty when there is none.
QStringList DroppedLocalFiles(const QMimeData* data);
