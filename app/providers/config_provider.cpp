#include "app/providers/config_provider.h"

#include <stdexcept>
#include <utility>

#include <QLoggingCategory>
#include <QUrl>

#include "app/utils/network_presence.h"
#include "app/utils/settings.h"
#include "ordelle/logics/http_manager.h"
#include "ordelle/logics/pref_manager.h"
#include "ordelle/models/json.h"
#include "ordelle/utils/current_language_code.h"
#include "platform/error_hook/guarded_task.h"

Q_LOGGING_CATEGORY(lcConfig, "tally.config")

namespace app {
namespace {

const QString apiPath = QStringLiteral("api/v1");

// The service's versions are decimal numbers ("1.0", "2"); anything else ("1.0.1")
// makes the check fail.
double decimalVersion(const std::string& version) {
    bool ok = false;
    const double value = QString::fromStdString(version).toDouble(&ok);
    if (!ok) {
        throw std::invalid_argument("the version is not a decimal number: " + version);
    }
    return value;
}

Version versionOfAnswer(const ordelle::Json& answer) {
    const ordelle::Json& server = answer.at("body").at("version").at("server");
    return {.min = server.at("min").get<std::string>(),
            .latest = server.at("latest").get<std::string>()};
}

}  // namespace

const state::Provider<Config> configProvider{"configProvider", [](state::Ref& ref) {
                                                 return std::make_unique<Config>(ref);
                                             }};

Config::Config(state::Ref& ref, ConnectivityCheck isConnected)
    : Notifier(ServerConfig()),
      m_ref(ref),
      m_isConnected(isConnected ? std::move(isConnected) : isAnyNetworkConnected),
      m_baseUrl(settings::httpsServiceBaseUrl()) {
    errors::spawnGuarded(initConfig());
}

std::string Config::storedAlias() const {
    const std::optional<ordelle::PreferenceValue> stored =
        ordelle::getPreference(ordelle::AppPreferences::alias);
    const std::string* alias = stored ? std::get_if<std::string>(&*stored) : nullptr;
    return alias != nullptr ? *alias : "prod";
}

QCoro::Task<void> Config::initConfig() {
    const std::weak_ptr<int> alive = m_lifetime;
    const std::string alias = storedAlias();
    m_apiUrl =
        m_baseUrl + QLatin1Char('/') + QString::fromStdString(alias) + QLatin1Char('/') + apiPath;
    if (!m_isConnected()) {
        setState(state().withAlias(alias));
        co_return;
    }

    ordelle::Json body = ordelle::Json::object();
    body["lang"] = ordelle::currentLanguageCode();
    const ordelle::Json answer = co_await m_ref.notifier(ordelle::httpManagerProvider)
                                     .post(std::move(body), "version", QUrl(m_apiUrl));
    if (alive.expired()) {
        co_return;
    }
    if (!ordelle::HttpManager::isSuccess(answer)) {
        setState(state().withAlias(alias));
        throw ordelle::HttpManager::makeApiExceptionFromResponse(answer);
    }
    const Version version = versionOfAnswer(answer);
    if (decimalVersion(ServerConfig::runningVersion) < decimalVersion(version.min)) {
        setState(state().answered(alias, true, version));
    }
    setState(state().answered(alias, state().isVersionOld(), version));
}

void Config::toggleAlias() {
    const std::string next = state().alias() == "prod" ? "dev" : "prod";
    if (!ordelle::setPreference(ordelle::AppPreferences::alias, next)) {
        qCDebug(lcConfig).noquote()
            << "the settings store refused the alias" << QString::fromStdString(next);
    }
    setState(state().withAlias(next));
}

QCoro::Task<void> initConfigUnlessInited(Config& config) {
    if (config.serverConfig().isInited()) {
        co_return;
    }
    try {
        co_await config.initConfig();
    } catch (const std::exception& failure) {
        qCDebug(lcConfig).noquote()
            << "version check failed, serving without it:" << QString::fromUtf8(failure.what());
    }
}

}  // namespace app
