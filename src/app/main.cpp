#include <QApplication>
#include <QDir>
#include <QIcon>

#include <utility>

#include "app/analysecommand.h"
#include "app/clipboardreader.h"
#include "app/destroywatch.h"
#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "app/signalbridge.h"
#include "app/startup.h"

namespace {

// Ties the window to its launcher entry and gives it the icon that the desktop shows there.
void introduceToDesktop() {
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMO_APP_ID));
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icon")).entryInfoList({QStringLiteral("*.png")}))
        icon.addFile(picture.filePath());
    QGuiApplication::setWindowIcon(icon);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Reading the clipboard for a running Pelmo: see ClipboardReader.
    if (const std::optional<int> status = pelmo::answerClipboardChild(argc, argv)) return *status;
    pelmo::nameApplication();
    if (const std::optional<int> status = pelmo::answerAnalyse(argc, argv)) return *status;
    QString file;
    if (const std::optional<int> status = pelmo::answerCommandLine(argc, argv, file)) return *status;

    pelmo::boundScaleFactors();
    pelmo::exportDisplayOption(argc, argv);
    pelmo::PlatformStartGuard platformStart;
    QApplication app(argc, argv);
    platformStart.release();
    introduceToDesktop();
    // Which pelmo.ini is read is settled, and what killed saves left beside it cleared away,
    // before anything can answer a signal.
    pelmo::SettingsFile settings = pelmo::programSettings();
    // Then the signals are caught: one that comes during start-up waits for the event loop.
    pelmo::SignalBridge signalBridge;
    pelmo::MainWindow window(std::move(settings));
    QObject::connect(&signalBridge, &pelmo::SignalBridge::terminationRequested, &window, &QWidget::close);
    auto* destroyWatch = new pelmo::DestroyWatch(&window);
    QObject::connect(destroyWatch, &pelmo::DestroyWatch::destroyedFromOutside, &window, &QWidget::close);
    window.show();
    if (!file.isEmpty()) window.open(file);
    return app.exec();
}
