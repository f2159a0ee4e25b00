#include "tests/bench/confirmed_light.h"

#include <QByteArrayView>

#include "app/providers/data_host_events.h"
#include "ordelle/models/data_message.h"

namespace bench {
namespace {

ordelle::DataMessage fromLight(const std::string& json) {
    return ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client,
                                           QByteArrayView(json.data(), json.size()));
}

}  // namespace

void joinConfirmedLight(app::DataHostEvents& processor, const std::string& id) {
    processor.onMessageReceived(fromLight(
        R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id + R"("}})"));
    processor.onMessageReceived(fromLight(
        R"({"id":")" + id +
        R"(","type":"handshake_ack2","body":{"nickname":"x","color":{"preview":1,"live":2}}})"));
}

}  // namespace bench
