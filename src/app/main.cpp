#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "app/signalbridge.h"
#include "app/version.h"

int main(int argc, char* argv[]) {
    // Sizes are pixels as drawn; the board must not be scaled.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmo"));
    QApplication::setApplicationVersion(QString::fromLatin1(pelmo::verText.data(), static_cast<qsizetype>(pelmo::verText.size())));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelmo: an editor for chess diagrams in text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    // Chosen once, so that reading at start-up and writing at shutdown agree.
    const QString settingsPath = pelmo::settingsFilePath(QCoreApplication::applicationDirPath(),
                                                         QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    pelmo::MainWindow window(settingsPath);
    pelmo::SignalBridge signalBridge;
    QObject::connect(&signalBridge, &pelmo::SignalBridge::terminationRequested, &window, &QWidget::close);
    window.show();
    return app.exec();
}
