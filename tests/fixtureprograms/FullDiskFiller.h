#pragma once

// Fills the fixtures' small tmpfs to its last byte, and frees it again.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace FullDiskFiller {

inline void Fill(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    static const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
    while (::write(fd, block.constData(), 1) > 0) {}
    ::close(fd);
}

inline void Free(const QString& folder)
{
    QFile::remove(folder + QStringLiteral("/filler"));
}

} // namespace FullDiskFiller
