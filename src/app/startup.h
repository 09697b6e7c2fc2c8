#pragma once

#include <QString>

#include <optional>

namespace pelmo {

// Names the program for Qt: the usage line, --version, the per-user directory.
void nameApplication();

// Answers a command line that does not start the editor: --help, -?, --help-all and --version
// print to standard output (status 0); --check and --to answer for a position; an unknown
// option, a missing value or a second file prints the usage to standard error (status 2). None
// of them needs a display. Otherwise nothing: the editor starts, with the position in `file`
// when the command line names one, and Qt's own options (-platform, -display, -style, ...) stay
// in argv for QApplication.
std::optional<int> answerCommandLine(int argc, char* argv[], QString& file);

// Brings QT_SCALE_FACTOR and every factor of QT_SCREEN_SCALE_FACTORS into the range the board
// is drawn in, before Qt reads them: Qt takes them as they are, and a scale of 0, -1, 1e9 or
// nan leaves nothing sane to draw. Says so on standard error for each factor it changes.
void boundScaleFactors();

// Puts the X display named by -display on the command line into $DISPLAY, so that the programs
// Pelmo starts (the clipboard's reader) open the display its window is on.
void exportDisplayOption(int argc, char* argv[]);

// While it lives, Qt's messages are held back. When Qt gives up starting (no display, an
// unknown platform plugin), one line on standard error says why and the program exits with
// status 1, where Qt would abort. Once the application stands, release() hands the held
// messages on as Qt would have printed them.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    void release();

private:
    bool released_ = false;
};

}  // namespace pelmo
