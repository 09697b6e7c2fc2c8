#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <cstring>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "app/signalbridge.h"
#include "app/version.h"

namespace {

void nameApplication() {
    // Also the per-user settings directory, and the class X11 sees the window under.
    QCoreApplication::setApplicationName(QStringLiteral("pelmo"));
    QCoreApplication::setApplicationVersion(
        QString::fromLatin1(pelmo::verText.data(), static_cast<qsizetype>(pelmo::verText.size())));
}

// Ties the window to its launcher entry and gives it the icon that the desktop shows there.
void introduceToDesktop() {
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMO_APP_ID));
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icon")).entryInfoList({QStringLiteral("*.png")}))
        icon.addFile(picture.filePath());
    QGuiApplication::setWindowIcon(icon);
}

bool asksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

// --help and --version answer on the terminal and exit, so they must not need a display.
// Anything else is left to QApplication, which takes Qt's own options (-platform, -style, ...).
void answerHelpOrVersion(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelmo: an editor for chess diagrams in text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (asksForHelpOrVersion(argc, argv)) answerHelpOrVersion(argc, argv);

    // Sizes are pixels as drawn; the board must not be scaled.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication app(argc, argv);
    nameApplication();
    introduceToDesktop();
    // Catch the signals first: one that comes during start-up waits for the event loop.
    pelmo::SignalBridge signalBridge;

    // Chosen once, so that reading at start-up and writing at shutdown agree.
    const QString settingsPath = pelmo::settingsFilePath(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    pelmo::MainWindow window(settingsPath);
    QObject::connect(&signalBridge, &pelmo::SignalBridge::terminationRequested, &window, &QWidget::close);
    window.show();
    return app.exec();
}
