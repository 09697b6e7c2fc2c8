#include "app/checkcommand.h"

#include <cstdio>
#include <utility>

#include "app/inputfile.h"
#include "app/translations.h"
#include "app/words.h"
#include "rules/impossible.h"

namespace pelmo {

namespace {

int fail(const QString& why) {
    std::fputs(QStringLiteral("pelmo: %1\n").arg(why).toUtf8().constData(), stderr);
    return 1;
}

}  // namespace

std::variant<InputPosition, QString> readInputPosition(const QString& file) {
    // Far more than any diagram or FEN; standard input may never end.
    constexpr qint64 LongestInput = 1 << 20;
    InputReading read = readInputFile(file, Position{}, LongestInput);
    if (read.failure) return describe(*read.failure, inputName(file));
    return InputPosition{*read.position, std::move(read.text)};
}

QStringList reasonsAgainst(const InputPosition& input) {
    // In the system's language, as a command's output is; the window's choice is the window's.
    Translations translations(nullptr);
    translations.use(systemLanguage());
    QStringList lines;
    for (const rules::Impossibility& reason :
         rules::impossibilities(input.position, rules::writtenPlayState(input.text, input.position)))
        lines << Words::reason(reason);
    return lines;
}

int checkPosition(const QString& file) {
    const std::variant<InputPosition, QString> input = readInputPosition(file);
    if (const QString* why = std::get_if<QString>(&input)) return fail(*why);
    const QStringList reasons = reasonsAgainst(std::get<InputPosition>(input));
    for (const QString& reason : reasons) std::fputs((reason + u'\n').toUtf8().constData(), stdout);
    return reasons.empty() ? 0 : 1;
}

}  // namespace pelmo
