/*
 * Queries the real machine, so it asserts only broad properties that do not depend on one host's
 * disk or paths.
 */
#include "platform/linux/LinuxSystemStatus.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(LinuxSystemStatus, ReadsTheRootVolumeAndTheExecutable)
{
    Platform::Linux::LinuxSystemStatus status;
    EXPECT_GT(status.BootVolumeFreeBytes(), 0);
    EXPECT_FALSE(status.BootVolumeName().isEmpty());
    const QFileInfo executable(status.ExecutablePath());
    EXPECT_TRUE(executable.isFile());
    EXPECT_TRUE(executable.isExecutable());
}
