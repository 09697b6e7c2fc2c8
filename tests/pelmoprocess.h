// The real executable run as a command, with no display to open: what it prints and how it exits.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace pelmo::test {

struct Outcome {
    int status;
    QByteArray out;
    QString err;
};

// Runs `program` (the one built, unless a test copies it elsewhere) with `arguments` and `input`
// on standard input, with no display to open.
inline Outcome runPelmo(const QStringList& arguments, const QByteArray& input = {},
                        const QString& program = QStringLiteral(PELMO_EXECUTABLE)) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(10000));
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// `text` in a file of `dir` named `name`; gives its path.
inline QString inFile(QTemporaryDir& dir, const QByteArray& text,
                      const QString& name = QStringLiteral("position.txt")) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

}  // namespace pelmo::test
