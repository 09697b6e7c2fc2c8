/*
 * Picks the interface language from the environment and keeps QCoreApplication's translators and a
 * list of registered actions in step with it. systemLanguage reads the locale variables in
 * gettext's order. Translations::use swaps the installed translators, gives every action
 * registered through name() its text again, and emits changed().
 */
#include "app/translations.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>

#include "options/options.h"

namespace pelmo {

namespace {

// The language of a locale name or of an entry of LANGUAGE: "ja_JP.UTF-8" is "ja".
QByteArrayView languagePart(QByteArrayView name) {
    // Cuts at the first '_', '.' or '@': "de@euro" gives "de"; a name with none of them comes back
    // whole.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == '_' || name[i] == '.' || name[i] == '@') return name.first(i);
    return name;
}

}  // namespace

Language systemLanguage(QByteArrayView language, QByteArrayView lcAll, QByteArrayView lcMessages, QByteArrayView lang) {
    const QByteArrayView locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    const QByteArrayView localeLanguage = languagePart(locale);
    // "C.UTF-8" cuts to "C", so it also counts as Japanese.
    if (localeLanguage.empty() || localeLanguage == "C" || localeLanguage == "POSIX") return Language::Japanese;
    // Entries are read in order and ones naming other languages are skipped: "fr:en:ja" gives
    // English.
    for (const QByteArray& entry : language.toByteArray().split(':')) {
        const QByteArrayView asked = languagePart(entry);
        if (asked == "ja") return Language::Japanese;
        if (asked == "en") return Language::English;
    }
    return localeLanguage == "ja" ? Language::Japanese : Language::English;
}

Language systemLanguage() {
    return systemLanguage(qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

Translations::Translations(QObject* parent) : QObject(parent) {}

Translations::~Translations() {
    QCoreApplication::removeTranslator(&ours_);
    QCoreApplication::removeTranslator(&qts_);
}

void Translations::use(Language language) {
    // Asking again for the language in use does nothing and emits no changed(); inUse_ starts
    // empty, so the first call always installs.
    if (inUse_ == language) return;
    inUse_ = language;
    QCoreApplication::removeTranslator(&ours_);
    QCoreApplication::removeTranslator(&qts_);
    // The program's texts are written in Japanese and Qt's in English: each language needs
    // only the other's translations.
    if (language == Language::English && ours_.load(QStringLiteral(":/i18n/pelmo_en.qm")))
        QCoreApplication::installTranslator(&ours_);
    if (language == Language::Japanese &&
        qts_.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qts_);
    // The QPointer in each entry lets say() skip actions that have been deleted since.
    for (const Named& named : named_) say(named);
    emit changed();
}

void Translations::choose(int choice) {
    if (choice == LanguageChoice::Japanese) return use(Language::Japanese);
    if (choice == LanguageChoice::English) return use(Language::English);
    // Any other choice value, including 自動, follows the environment.
    use(systemLanguage());
}

void Translations::name(QAction* action, const char* context, const char* source, const char* tip) {
    // Only the pointers are kept and entries are never removed, so context, source and tip need to
    // stay valid for as long as this object lives.
    named_.push_back({action, context, source, tip});
    say(named_.back());
}

void Translations::say(const Named& named) {
    if (!named.action) return;
    named.action->setText(QCoreApplication::translate(named.context, named.source));
    if (named.tip) named.action->setToolTip(QCoreApplication::translate(named.context, named.tip));
}

}  // namespace pelmo
