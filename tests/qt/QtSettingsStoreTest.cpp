/*
 * Checks that QtSettingsStore writes section and key values to a settings file under the user's
 * configuration folder, that a fresh store reads them back, and that a hand-written file is read
 * the same way. The fixture points XDG_CONFIG_HOME at a temporary folder before each test, so no
 * test touches the real settings, and restores the old value afterwards.
 */
#include "platform/qt/QtSettingsStore.h"
#include "settings/SettingsReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using parlox::platform::QtSettingsStore;

// Each test gets a configuration folder of its own.
class QtSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        // The old value is kept so TearDown can put it back; each store must be created after this
        // line, as every test here does.
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }
    std::string settingsFile() const {
        return (m_home.path() + "/Parlox/Parlox.conf").toStdString();
    }

private:
    QTemporaryDir m_home;
    QByteArray m_saved;
};

TEST_F(QtSettingsStoreTest, ValuesSurviveIntoANewStoreInTheUsersIniFile) {
    {
        QtSettingsStore store;
        // The store reports the file it uses, and it must be the one under the redirected folder.
        EXPECT_EQ(store.fileName().toStdString(), settingsFile());
        store.write("fonts", "font", "DejaVu Sans");
        store.write("connection", "channel", "#a,#b");
        store.write("show", "join", "False");
        store.write("Environment", "MDI", "0");
    }
    ASSERT_TRUE(QFile::exists(QString::fromStdString(settingsFile())));

    QtSettingsStore again;
    EXPECT_EQ(again.read("fonts", "font", "Verdana"), "DejaVu Sans");
    EXPECT_EQ(again.read("connection", "channel", ""), "#a,#b");
    EXPECT_EQ(again.read("fonts", "size", "12"), "12"); // absent: the default
    parlox::settings::SettingsReader reader(again);
    // SettingsReader turns the stored text False into a false flag and 0 into the number 0.
    EXPECT_FALSE(reader.showOptions().join);
    EXPECT_EQ(reader.mdiCheck(), 0);
}

TEST_F(QtSettingsStoreTest, HandEditedValuesWithCommasReadAsOneText) {
    QString path = QString::fromStdString(settingsFile());
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The channel value is written raw with its commas, as a person would, and the store must not
    // split it into a list.
    file.write("[connection]\nchannel=#a,#b,#c\n[filter]\nwhisper=1\n");
    file.close();

    QtSettingsStore store;
    EXPECT_EQ(store.read("connection", "channel", ""), "#a,#b,#c");
    EXPECT_TRUE(parlox::settings::SettingsReader(store).filterSettings().disableWhispers);
}
