// Tests of the translations: every text of the sources and of the help translated, and the
// messages shown in the user's language.
#include "error_dialog.h"
#include "float_error.h"
#include "message.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message of a .ts file.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type; // "" when finished; "unfinished", "vanished" or "obsolete" otherwise
};

QList<TsMessage> ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.back().type = xml.attributes().value("type").toString();
            messages.back().translation = xml.readElementText();
        }
    }
    return messages;
}

QStringList TsFiles() {
    return QDir(DIURNAL_TRANSLATIONS_DIR).entryList({"*.ts"}, QDir::Files);
}

// The command line help's own translations, under translations/.
QStringList HelpTsFiles() {
    QStringList files;
    for (const QString& ts :
         QDir(DIURNAL_TRANSLATIONS_DIR "/help").entryList({"*.ts"}, QDir::Files))
        files << "help/" + ts;
    return files;
}

// The numbered places of a text, "%1" … "%9", in order of their numbers.
QStringList Places(const QString& text) {
    QStringList places;
    for (const auto& match : QRegularExpression("%[1-9]").globalMatch(text))
        places << match.captured();
    places.sort();
    return places;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();
    void translationsKeepTheirNumbers_data();
    void translationsKeepTheirNumbers();
    void languageChosen_data();
    void languageChosen();
    void qtOwnTranslationBeside();
    void substitute_data();
    void substitute();
    void modelErrorKeepsItsMessage();
    void modelErrorShownInEnglish();
};

void TestTranslations::everyTextTranslated_data() {
    QTest::addColumn<QString>("ts");
    QTest::addColumn<QString>("sources");
    QTest::addColumn<QString>("options");
    for (const QString& ts : TsFiles())
        QTest::newRow(qPrintable(ts)) << ts << DIURNAL_TR_SOURCES_LIST << DIURNAL_LUPDATE_OPTIONS;
    for (const QString& ts : HelpTsFiles())
        QTest::newRow(qPrintable(ts))
            << ts << DIURNAL_HELP_SOURCES_LIST << DIURNAL_HELP_LUPDATE_OPTIONS;
}

// lupdate run over the sources into a copy of the .ts: a text of the sources that the .ts lacks
// comes in unfinished, one the sources no longer have is marked vanished. Either means the .ts
// needs `cmake --build build --target update_translations` and a translator.
void TestTranslations::everyTextTranslated() {
    QFETCH(QString, ts);
    QFETCH(QString, sources);
    QFETCH(QString, options);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QFileInfo(ts).fileName());
    QVERIFY(QFile::copy(QDir(DIURNAL_TRANSLATIONS_DIR).filePath(ts), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(DIURNAL_LUPDATE, QStringList{"@" + sources} +
                                       options.split(u' ', Qt::SkipEmptyParts) +
                                       QStringList{"-ts", copy});
    QVERIFY(lupdate.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(output));
    // lupdate warns of a tr() it cannot place, such as one in a class without Q_OBJECT.
    QVERIFY2(!output.contains("warning", Qt::CaseInsensitive), qPrintable(output));

    const QList<TsMessage> messages = ReadTs(copy);
    QVERIFY(!messages.isEmpty());
    QStringList untranslated;
    for (const TsMessage& message : messages)
        if (!message.type.isEmpty())
            untranslated << message.type + " " + message.context + ": " + message.source;
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
}

void TestTranslations::translationsKeepTheirNumbers_data() {
    everyTextTranslated_data();
}

// A translation that drops or adds a %n shows a number in the wrong place or none.
void TestTranslations::translationsKeepTheirNumbers() {
    QFETCH(QString, ts);
    QStringList wrong;
    for (const TsMessage& message : ReadTs(QDir(DIURNAL_TRANSLATIONS_DIR).filePath(ts)))
        if (Places(message.source) != Places(message.translation))
            wrong << message.context + ": " + message.source + " -> " + message.translation;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestTranslations::languageChosen_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("installed");
    // As QLocale::system().uiLanguages() gives them for LANG (and LANGUAGE).
    QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
    QTest::newRow("en_GB, no plain en") << QStringList{"en-GB", "en-Latn-GB"} << "en";
    QTest::newRow("LANGUAGE=en") << QStringList{"en", "en-Latn-US", "en-US"} << "en";
    QTest::newRow("ru_RU") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("de_DE, no translation") << QStringList{"de-DE", "de-Latn-DE", "de"} << "";
    QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en"} << "en";
    QTest::newRow("Russian before English") << QStringList{"ru", "ru-Cyrl-RU", "en", "en-US"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestTranslations::languageChosen() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, installed);
    // Whatever was installed before is replaced.
    ui::InstallTranslations(*QCoreApplication::instance(), {"en"});
    QCOMPARE(ui::InstallTranslations(*QCoreApplication::instance(), uiLanguages), installed);
    QCOMPARE(QCoreApplication::translate("TForm1", "Расчет на 1 сутки"),
             installed == "en" ? QString("Run 1 day") : QString("Расчет на 1 сутки"));
    QCOMPARE(QCoreApplication::translate("HelpText", "Уравнение теплового баланса"),
             installed == "en" ? QString("The heat balance equation")
                               : QString("Уравнение теплового баланса"));
    ui::InstallTranslations(*QCoreApplication::instance(), {"ru"});
}

// Debian's qt6-translations-l10n has Qt's own English translation; it is installed beside the
// program's. Under Russian, Qt's Russian alone.
void TestTranslations::qtOwnTranslationBeside() {
    QCOMPARE(ui::InstallTranslations(*QCoreApplication::instance(), {"en-US", "en"}),
             QString("en"));
    QStringList files;
    for (const QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        files << QFileInfo(translator->filePath()).fileName();
    files.sort();
    QCOMPARE(files, QStringList({"diurnal-temp_en.qm", "qtbase_en.qm"}));
    // Under Russian the window's texts stay as written, and Qt's Russian is all there is.
    QCOMPARE(ui::InstallTranslations(*QCoreApplication::instance(), {"ru"}), QString());
    files.clear();
    for (const QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        files << QFileInfo(translator->filePath()).fileName();
    QCOMPARE(files, QStringList{"qtbase_ru.qm"});
    // A language without a translation of the program's installs none of Qt's either.
    QCOMPARE(ui::InstallTranslations(*QCoreApplication::instance(), {"de"}), QString());
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
}

void TestTranslations::substitute_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("in order") << "dt = %1 мин, t = %2 сут" << QStringList{"10", "0.5"}
                              << "dt = 10 мин, t = 0.5 сут";
    QTest::newRow("out of order") << "%2 before %1" << QStringList{"a", "b"} << "b before a";
    QTest::newRow("twice") << "%1/%1" << QStringList{"x"} << "x/x";
    QTest::newRow("a place inside an argument stays")
        << "%1 and %2" << QStringList{"%2", "b"} << "%2 and b";
    QTest::newRow("no such argument") << "%1 %3" << QStringList{"a"} << "a %3";
    QTest::newRow("percent of its own") << "100% and %" << QStringList{"a"} << "100% and %";
    QTest::newRow("%0 and %10") << "%0 %10" << QStringList{"a"} << "%0 a0";
}

void TestTranslations::substitute() {
    QFETCH(QString, format);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    QCOMPARE(QString::fromStdString(model::Substitute(format.toStdString(), arguments)), text);
}

// The command line prints what(): the model's own Russian text, whatever the window's language.
void TestTranslations::modelErrorKeepsItsMessage() {
    const model::UserError error(model::Message(
        "DayRun", "Шаг по времени dt = %1 мин недопустим: шаг должен быть числом больше нуля.",
        "-5"));
    QCOMPARE(QString::fromUtf8(error.what()),
             QString("Шаг по времени dt = -5 мин недопустим: шаг должен быть числом больше нуля."));
    QVERIFY(error.Format());
    QVERIFY(!model::UserError("JPEG error #53").Format());
}

void TestTranslations::modelErrorShownInEnglish() {
    QCOMPARE(ui::InstallTranslations(*QCoreApplication::instance(), {"en"}), QString("en"));
    const model::UserError error(model::Message(
        "DayRun", "Шаг по времени dt = %1 мин недопустим: шаг должен быть числом больше нуля.",
        "-5"));
    QCOMPARE(ui::ErrorText(error),
             QString("The time step dt = -5 min is not allowed: the step must be a number greater "
                     "than zero."));
    QCOMPARE(QString::fromUtf8(error.what()),
             QString("Шаг по времени dt = -5 мин недопустим: шаг должен быть числом больше нуля."));
    QCOMPARE(ui::ErrorText(model::UserError("JPEG error #53")), QString("JPEG error #53"));
    QCOMPARE(ui::UnknownErrorText(), QString("Unknown error"));
    ui::InstallTranslations(*QCoreApplication::instance(), {"ru"});
    QCOMPARE(ui::ErrorText(error), QString::fromUtf8(error.what()));
    QCOMPARE(ui::UnknownErrorText(), QString("Неизвестная ошибка"));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
