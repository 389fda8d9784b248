#include "platform/qt/QtSettingsStore.h"

#include <QStandardPaths>

namespace parlox::platform {

namespace {

QString path(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

} // namespace

// The path is spelled out: QSettings' own INI naming would end in ".ini".
QtSettingsStore::QtSettingsStore()
    : m_settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     "/Parlox/Parlox.conf",
                 QSettings::IniFormat) {}

std::string QtSettingsStore::read(const std::string& section, const std::string& key,
                                  const std::string& defaultText) const {
    QVariant value = m_settings.value(path(section, key));
    if (!value.isValid())
        return defaultText;
    // An unquoted value with commas in a hand-edited file reads as a list; it was one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& text) {
    m_settings.setValue(path(section, key), QString::fromStdString(text));
    m_settings.sync();
}

} // namespace parlox::platform
