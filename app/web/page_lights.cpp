#include "app/web/page_lights.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace app::web {
namespace {

// Ids come from lights; the replacement keeps the feed going even if one were not UTF-8.
QByteArray jsonString(const std::string& text) {
    return QByteArray::fromStdString(
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void appendList(QByteArray& message, const std::vector<QByteArray>& items) {
    message += '[';
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            message += ',';
        }
        message += items[index];
    }
    message += ']';
}

}  // namespace

QByteArray PageLights::apply(const LightChanges& changes) {
    std::vector<QByteArray> shown;
    shown.reserve(changes.shown.size());
    for (const PageLight& light : changes.shown) {
        if (m_json.insert_or_assign(light.id, light.json).second) {
            m_order.push_back(light.id);
        }
        shown.push_back(light.json);
    }
    std::vector<QByteArray> gone;
    gone.reserve(changes.gone.size());
    for (const std::string& id : changes.gone) {
        if (m_json.erase(id) > 0) {
            m_order.erase(std::find(m_order.begin(), m_order.end(), id));
        }
        gone.push_back(jsonString(id));
    }
    QByteArray message = R"({"type":"changes","lights":)";
    appendList(message, shown);
    message += R"(,"gone":)";
    appendList(message, gone);
    return message + '}';
}

QByteArray PageLights::snapshot() const {
    std::vector<QByteArray> lights;
    lights.reserve(m_order.size());
    for (const std::string& id : m_order) {
        lights.push_back(m_json.at(id));
    }
    QByteArray message = R"({"type":"snapshot","lights":)";
    appendList(message, lights);
    return message + '}';
}

}  // namespace app::web
