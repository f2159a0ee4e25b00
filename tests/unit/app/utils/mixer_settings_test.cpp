#include "app/utils/mixer_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app::settings {
namespace {

using mixers::TslColor;

class MixerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_directory.isValid()); }

    QSettings file() {
        return QSettings(m_directory.filePath(QStringLiteral("tally_server.conf")),
                         QSettings::IniFormat);
    }

    QTemporaryDir m_directory;
};

TEST_F(MixerSettingsTest, MixersComeBackAsTheyWereWrittenAndNoPasswordIsWritten) {
    const MixerConnections written{
        {.id = "a",
         .kind = MixerKind::obs,
         .host = "obs.studio.lan",
         .port = 4455,
         .follow = false,
         .colors = {}},
        {.id = "b",
         .kind = MixerKind::tsl5Tcp,
         .host = "198.18.0.7",
         .port = 8900,
         .follow = true,
         .colors = {.live = TslColor::amber, .preview = TslColor::green}},
    };
    {
        QSettings settings = file();
        setMixerConnections(settings, written);
    }
    QSettings settings = file();
    EXPECT_EQ(mixerConnections(settings), written);
    for (const QString& key : settings.allKeys()) {
        EXPECT_FALSE(key.contains(QStringLiteral("password"), Qt::CaseInsensitive))
            << key.toStdString();
    }
}

TEST_F(MixerSettingsTest, AnEntryThatCannotBeUsedIsLeftOutAndTheOthersCount) {
    struct Entry {
        const char* id;
        const char* kind;
        const char* host;
        const char* port;
    };
    const Entry entries[] = {
        {"good", "vmix", "198.18.0.5", "8099"},
        {"kind", "atem", "198.18.0.5", "8099"},
        {"port", "vmix", "198.18.0.5", "70000"},
        {"zero", "vmix", "198.18.0.5", "0"},
        // A TSL mixer is known by its address: a name could be anyone's.
        {"name", "tsl5-udp", "mixer.lan", "8900"},
        {"host", "obs", "obs.lan; rm -rf /", "4455"},
        {"", "obs", "198.18.0.5", "4455"},
        {"good", "obs", "198.18.0.6", "4455"},
    };
    {
        QSettings settings = file();
        settings.beginWriteArray(QStringLiteral("mixers"));
        int index = 0;
        for (const Entry& entry : entries) {
            settings.setArrayIndex(index++);
            settings.setValue(QStringLiteral("id"), QString::fromLatin1(entry.id));
            settings.setValue(QStringLiteral("kind"), QString::fromLatin1(entry.kind));
            settings.setValue(QStringLiteral("host"), QString::fromLatin1(entry.host));
            settings.setValue(QStringLiteral("port"), QString::fromLatin1(entry.port));
        }
        settings.endArray();
    }
    QSettings settings = file();
    const MixerConnections read = mixerConnections(settings);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].id, QStringLiteral("good"));
    EXPECT_EQ(read[0].kind, MixerKind::vmix);
    EXPECT_TRUE(read[0].follow);
    EXPECT_EQ(read[0].colors, mixers::TslColors{});
}

TEST(MixerConnectionRefusalTest, SaysWhyAConnectionCannotBeUsed) {
    struct Case {
        MixerConnection mixer;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {{.kind = MixerKind::vmix, .host = "vmix-pc", .port = 8099}, std::nullopt},
        {{.kind = MixerKind::tsl31Udp, .host = "198.18.0.2", .port = 8900}, std::nullopt},
        {{.kind = MixerKind::tsl31Udp, .host = "", .port = 8900}, "text_mixer_err_needs_address"},
        {{.kind = MixerKind::obs, .host = "", .port = 4455}, "text_mixer_err_bad_host"},
        {{.kind = MixerKind::obs, .host = "obs", .port = 0}, "text_mixer_err_bad_port"},
        {{.kind = MixerKind::tsl5Udp,
          .host = "198.18.0.2",
          .port = 8900,
          .colors = {.live = TslColor::red, .preview = TslColor::red}},
         "text_mixer_err_same_tally"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(mixerConnectionRefusal(each.mixer), each.refusal)
            << each.mixer.host.toStdString();
    }
}

}  // namespace
}  // namespace app::settings
