// The real executable: it starts with Qt's own options, and every termination
// signal closes it the normal way, so the settings file is still written.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "app/settings.h"

namespace {

// True once the process has a handler for `sig`, read from its SigCgt mask.
bool catches(qint64 pid, int sig) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1u;
    return false;
}

class Signals : public ::testing::TestWithParam<int> {};

TEST_P(Signals, CloseTheWindowAndWriteTheSettings) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("pelmo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), program));

    QProcess pelmo;
    pelmo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pelmo.start(program, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(pelmo.waitForStarted());
    for (int i = 0; i < 500 && !catches(pelmo.processId(), GetParam()); ++i) QThread::msleep(10);
    ASSERT_TRUE(catches(pelmo.processId(), GetParam()));

    ::kill(static_cast<pid_t>(pelmo.processId()), GetParam());
    ASSERT_TRUE(pelmo.waitForFinished(5000));
    EXPECT_EQ(pelmo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmo.exitCode(), 0);

    QFile ini(dir.filePath(QStringLiteral("pelmo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().toStdString(), pelmo::writeSettings(pelmo::defaultOptions()));
}

INSTANTIATE_TEST_SUITE_P(Termination, Signals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
