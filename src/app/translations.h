#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QTranslator>
#include <optional>
#include <vector>

class QAction;

namespace pelmo {

// The interface's languages: Japanese, the program's own, and English for everyone else.
enum class Language { Japanese, English };

// The language the environment asks for, as gettext reads it: the locale of messages is the
// first of LC_ALL, LC_MESSAGES and LANG that is set. Unset, C or POSIX is Japanese, and then
// LANGUAGE is not read. Otherwise the first entry of LANGUAGE's list that names Japanese or
// English decides; with none, the locale's own language: Japanese for "ja", English for any
// other.
Language systemLanguage(QByteArrayView language, QByteArrayView lcAll, QByteArrayView lcMessages, QByteArrayView lang);
// The same, from this process's environment.
Language systemLanguage();

// The translations installed in the application for the language in use: ours (compiled in)
// and Qt's own, so that its dialogs speak the interface's language too. The texts it has
// been given to name are said again in the new language whenever it changes.
class Translations : public QObject {
    Q_OBJECT
public:
    explicit Translations(QObject* parent);
    ~Translations() override;

    // Installs the translations of `language`; a change says every named text again and is
    // signalled by changed().
    void use(Language language);
    // The same for an item of "言語" (LanguageChoice): 自動 follows the system.
    void choose(int choice);
    std::optional<Language> inUse() const { return inUse_; }

    // Gives `action` the text `source` of `context` in the language in use, and `tip` as its
    // tooltip, now and after every change; both are marked where they are written
    // (QT_TRANSLATE_NOOP).
    void name(QAction* action, const char* context, const char* source, const char* tip = nullptr);

signals:
    void changed();

private:
    struct Named {
        QPointer<QAction> action;
        const char* context;
        const char* source;
        const char* tip;
    };
    static void say(const Named& named);

    QTranslator ours_;
    QTranslator qts_;
    std::optional<Language> inUse_;
    std::vector<Named> named_;
};

}  // namespace pelmo
