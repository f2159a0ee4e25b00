#include "app/utils/mixer_settings.h"

#include <QHostAddress>
#include <QRegularExpression>

#include "ordelle/utils/setting_value.h"

namespace app::settings {

namespace {

using mixers::TslColor;

const QString arrayKey = QStringLiteral("mixers");
const QString idKey = QStringLiteral("id");
const QString kindKey = QStringLiteral("kind");
const QString hostKey = QStringLiteral("host");
const QString portKey = QStringLiteral("port");
const QString followKey = QStringLiteral("follow");
const QString tslLiveKey = QStringLiteral("tsl_live");
const QString tslPreviewKey = QStringLiteral("tsl_preview");

constexpr const char* colorNames[] = {"off", "red", "green", "amber"};

QString colorName(TslColor color) {
    return QString::fromLatin1(colorNames[static_cast<std::size_t>(color)]);
}

std::optional<TslColor> colorFromName(const QString& name) {
    for (std::size_t index = 0; index < std::size(colorNames); ++index) {
        if (name == QLatin1String(colorNames[index])) {
            return static_cast<TslColor>(index);
        }
    }
    return std::nullopt;
}

// A host name as DNS allows it, or an address; nothing that could be read as more than a host.
bool isHostName(const QString& host) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    return name.match(host).hasMatch() || !QHostAddress(host).isNull();
}

std::optional<MixerConnection> readEntry(const QSettings& settings) {
    const std::optional<MixerKind> kind = mixerKindFromWireName(settings.value(kindKey).toString());
    bool portRead = false;
    const uint port = settings.value(portKey).toUInt(&portRead);
    const QString id = settings.value(idKey).toString();
    if (!kind || !portRead || port == 0 || port > 65'535 || id.isEmpty() || id.size() > 64) {
        return std::nullopt;
    }
    const MixerConnection mixer{
        .id = id,
        .kind = *kind,
        .host = settings.value(hostKey).toString(),
        .port = static_cast<std::uint16_t>(port),
        .follow = settings.value(followKey, true).toBool(),
        .colors =
            {.live = colorFromName(settings.value(tslLiveKey).toString()).value_or(TslColor::red),
             .preview =
                 colorFromName(settings.value(tslPreviewKey).toString()).value_or(TslColor::green)},
    };
    if (mixerConnectionRefusal(mixer)) {
        return std::nullopt;
    }
    return mixer;
}

}  // namespace

std::optional<std::string> mixerConnectionRefusal(const MixerConnection& mixer) {
    if (listensForMixer(mixer.kind) ? QHostAddress(mixer.host).isNull() : !isHostName(mixer.host)) {
        return listensForMixer(mixer.kind) ? "text_mixer_err_needs_address"
                                           : "text_mixer_err_bad_host";
    }
    if (mixer.port == 0) {
        return "text_mixer_err_bad_port";
    }
    if (mixer.colors.live == mixer.colors.preview || mixer.colors.live == TslColor::off ||
        mixer.colors.preview == TslColor::off) {
        return "text_mixer_err_same_tally";
    }
    return std::nullopt;
}

MixerConnections mixerConnections(QSettings& settings) {
    MixerConnections mixers;
    const int count = settings.beginReadArray(arrayKey);
    for (int index = 0; index < count; ++index) {
        settings.setArrayIndex(index);
        std::optional<MixerConnection> mixer = readEntry(settings);
        const bool taken = mixer && std::ranges::none_of(mixers, [&](const MixerConnection& other) {
                               return other.id == mixer->id;
                           });
        if (taken) {
            mixers.push_back(std::move(*mixer));
        } else {
            ordelle::warnUnusedSetting(
                arrayKey + QLatin1Char('/') + QString::number(index + 1),
                settings.value(kindKey).toString() + QLatin1Char(' ') +
                    settings.value(hostKey).toString(),
                QStringLiteral("a mixer with a unique id, a known kind, a usable address and port"),
                QStringLiteral("nothing"));
        }
    }
    settings.endArray();
    return mixers;
}

void setMixerConnections(QSettings& settings, const MixerConnections& mixers) {
    settings.remove(arrayKey);
    settings.beginWriteArray(arrayKey, static_cast<int>(mixers.size()));
    for (int index = 0; index < static_cast<int>(mixers.size()); ++index) {
        const MixerConnection& mixer = mixers[static_cast<std::size_t>(index)];
        settings.setArrayIndex(index);
        settings.setValue(idKey, mixer.id);
        settings.setValue(kindKey, wireName(mixer.kind));
        settings.setValue(hostKey, mixer.host);
        settings.setValue(portKey, mixer.port);
        settings.setValue(followKey, mixer.follow);
        settings.setValue(tslLiveKey, colorName(mixer.colors.live));
        settings.setValue(tslPreviewKey, colorName(mixer.colors.preview));
    }
    settings.endArray();
}

}  // namespace app::settings
