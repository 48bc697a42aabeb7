#pragma once
// Station files for the tests: the fixture in tests/data/station, and files a test writes into
// its own temporary directory.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

inline std::string FixturePath(const char* name) {
    return std::string(DIURNAL_TEST_DATA) + "/station/" + name;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A station file's JSON text: a valid station whose record is "record.csv", with `changes` put
// in: a key with a JSON value replaces the key's value or adds it, a key with an empty value
// leaves the key out.
inline QByteArray
StationJson(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
    std::vector<std::pair<std::string, std::string>> keys{
        {"name", "\"Тест\""},
        {"latitude", "55.75"},
        {"longitude", "37.62"},
        {"utc_offset", "3"},
        {"observations", "\"record.csv\""},
        {"time_column", "\"date\""},
        {"temperature_column", "\"temperature\""}};
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& entry : keys)
            if (entry.first == key) {
                entry.second = value;
                found = true;
            }
        if (!found) keys.emplace_back(key, value);
    }
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : keys) {
        if (value.empty()) continue;
        text += (first ? "  \"" : ",\n  \"") + key + "\": " + value;
        first = false;
    }
    text += "\n}\n";
    return QByteArray::fromStdString(text);
}

// A station in a temporary directory: station.json and, when `record` is given, record.csv.
class TempStation {
public:
    explicit TempStation(const QByteArray& json = StationJson()) {
        WriteBytes(dir_.filePath("station.json"), json);
    }
    void WriteRecord(const QByteArray& csv) { WriteBytes(dir_.filePath("record.csv"), csv); }
    std::string StationPath() const { return dir_.filePath("station.json").toStdString(); }
    std::string RecordPath() const { return dir_.filePath("record.csv").toStdString(); }
    QString Dir() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
