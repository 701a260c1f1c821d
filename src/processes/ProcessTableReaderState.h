#pragma once

#include <QHash>
#include <QString>

#include <mutex>

// The user names the reader looked up, shared by every reader and thread.
namespace ProcessTableReaderDetail {
extern std::mutex gNameLock;
// Made on the first lookup, kept for the run; guarded by gNameLock.
extern QHash<quint32, QString>* gUserNames;
} // namespace ProcessTableReaderDetail
