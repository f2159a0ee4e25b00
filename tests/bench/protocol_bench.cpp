#include <benchmark/benchmark.h>

#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol_manager.h"

namespace {

using ordelle::DataMessage;
using ordelle::DataOrigin;
using ordelle::Json;
using ordelle::ProtocolData;
using ordelle::TallyProtocols;

const ordelle::TallyProtocolManager& protocol() {
    return ordelle::TallyProtocolManager::instance();
}

ProtocolData stateMessage() {
    return protocol().makeProtocolData("A1", TallyProtocols::state, Json{{"state", "live"}});
}

ProtocolData koreanNicknameMessage() {
    return protocol().makeProtocolData("A1", TallyProtocols::nickname,
                                       Json{{"nickname", "무대 왼쪽 카메라 2"}});
}

void decode(benchmark::State& state, const ProtocolData& data) {
    const QByteArray bytes = data.toJsonBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataMessage::fromBytes(DataOrigin::client, bytes));
    }
}

void encode(benchmark::State& state, const ProtocolData& data) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.toJsonBytes());
    }
}

BENCHMARK_CAPTURE(decode, state_message, stateMessage())->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(decode, korean_nickname, koreanNicknameMessage())
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(encode, state_message, stateMessage())->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(encode, korean_nickname, koreanNicknameMessage())
    ->Repetitions(10)
    ->ReportAggregatesOnly();

}  // namespace
