#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ui {

namespace {

// Where the build puts the compiled translations among the program's resources.
constexpr auto kOwnDirectory = ":/i18n";
constexpr auto kOwnName = "diurnal-temp_";
// The translators this code installed, told from any other by their name.
constexpr auto kTranslatorName = "diurnal-temp translator";

bool IsWrittenLanguage(const QString& language) {
    return language == u"C" || language == u"POSIX" ||
           QLocale(language).language() == QLocale::Russian;
}

// Loads `name` + `language` from `directory`; "en_US" falls back to "en" by QTranslator's
// own search.
std::unique_ptr<QTranslator> Load(const QString& name, QString language, const QString& directory) {
    auto translator = std::make_unique<QTranslator>();
    translator->setObjectName(kTranslatorName);
    if (!translator->load(name + language.replace(u'-', u'_'), directory)) return nullptr;
    return translator;
}

} // namespace

QString InstallTranslations(QCoreApplication& app, const QStringList& uiLanguages) {
    for (QTranslator* old :
         app.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    for (const QString& language : uiLanguages) {
        if (IsWrittenLanguage(language)) return {};
        std::unique_ptr<QTranslator> own = Load(kOwnName, language, kOwnDirectory);
        if (!own) continue;
        // Qt's translation may be missing (Debian's qt6-translations-l10n not installed): the
        // standard buttons then keep Qt's English.
        std::unique_ptr<QTranslator> qt =
            Load("qtbase_", language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        const QString installed = QLocale(own->language()).name().section(u'_', 0, 0);
        // The translator installed last is asked first; the two share no context.
        for (QTranslator* translator : {qt.release(), own.release()}) {
            if (!translator) continue;
            translator->setParent(&app);
            QCoreApplication::installTranslator(translator);
        }
        return installed;
    }
    return {};
}

} // namespace ui
