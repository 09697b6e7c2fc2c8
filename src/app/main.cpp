#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "app/signalbridge.h"
#include "app/version.h"

namespace {

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("pelmo"));
    QCoreApplication::setApplicationVersion(
        QString::fromLatin1(pelmo::verText.data(), static_cast<qsizetype>(pelmo::verText.size())));
}

// --help and --version answer on the terminal and exit, so they must not need a display.
void parseCommandLine(int argc, char* argv[]) {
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
    if (argc > 1) parseCommandLine(argc, argv);

    // Sizes are pixels as drawn; the board must not be scaled.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication app(argc, argv);
    nameApplication();

    // Chosen once, so that reading at start-up and writing at shutdown agree.
    const QString settingsPath = pelmo::settingsFilePath(
        QCoreApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    pelmo::MainWindow window(settingsPath);
    pelmo::SignalBridge signalBridge;
    QObject::connect(&signalBridge, &pelmo::SignalBridge::terminationRequested, &window, &QWidget::close);
    window.show();
    return app.exec();
}
