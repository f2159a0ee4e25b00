#include <string>

#include <benchmark/benchmark.h>

#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "ordelle/utils/cp949_codec.h"
#include "ordelle/utils/json_object_cutter.h"

namespace {

using ordelle::DataMessage;
using ordelle::DataOrigin;
using ordelle::Json;
using ordelle::JsonObjectCutter;
using ordelle::ProtocolData;
using ordelle::TallyProtocols;

ProtocolData stateMessage() {
    return ordelle::makeProtocolData("A1", TallyProtocols::state, Json{{"state", "live"}});
}

ProtocolData koreanNicknameMessage() {
    return ordelle::makeProtocolData("A1", TallyProtocols::nickname,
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

// The objects a peer may send that cost the most to read within the cutter's bounds: as many
// bytes as it keeps, spent where the JSON reader pays most for them.
QByteArray filled(const std::string& start, const std::string& unit, const std::string& end) {
    std::string object = start;
    while (object.size() + unit.size() + end.size() <= JsonObjectCutter::maxObjectBytes) {
        object += unit;
    }
    return QByteArray::fromStdString(object + end);
}

// As many members as the bound lets through, with long keys that differ only at their ends, so
// that each member's search through those before it compares whole keys.
QByteArray longKeyMembers() {
    const int members = (JsonObjectCutter::maxObjectValues + 1) / 2;
    const std::size_t keySize = JsonObjectCutter::maxObjectBytes / members - 8;
    std::string object = "{";
    for (int member = 0; member < members; ++member) {
        const std::string number = std::to_string(member);
        object += (member == 0 ? "\"" : ",\"") + std::string(keySize - number.size(), 'k') +
                  number + "\":0";
    }
    return QByteArray::fromStdString(object + "}");
}

// What the bound now keeps out: an object of thousands of short members.
QByteArray manyMembers() {
    std::string object = "{";
    for (int member = 0; object.size() + 16 < JsonObjectCutter::maxObjectBytes; ++member) {
        object += (member == 0 ? "\"" : ",\"") + std::to_string(member) + "\":0";
    }
    return QByteArray::fromStdString(object + "}");
}

void decodeBytes(benchmark::State& state, const QByteArray& bytes) {
    JsonObjectCutter cutter;
    state.counters["kept"] = static_cast<double>(cutter.cut(bytes).size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataMessage::fromBytes(DataOrigin::client, bytes));
    }
}

BENCHMARK_CAPTURE(decodeBytes, largest_korean_string,
                  filled(R"({"id":"A1","type":"nickname","body":{"nickname":")",
                         ordelle::cp949::encode("갂"), R"("}})"));
BENCHMARK_CAPTURE(decodeBytes, largest_escaped_string,
                  filled(R"({"id":"A1","type":"nickname","body":{"nickname":")", R"(\uac00)",
                         R"("}})"));
BENCHMARK_CAPTURE(decodeBytes, largest_number, filled(R"({"id":"A1","n":)", "9", "}"));
BENCHMARK_CAPTURE(decodeBytes, largest_fraction, filled(R"({"id":"A1","n":0.)", "1", "}"));
BENCHMARK_CAPTURE(decodeBytes, long_key_members, longKeyMembers());
BENCHMARK_CAPTURE(decodeBytes, past_the_bound_many_members, manyMembers());

// What one read costs the cutter at its worst: braces in the largest object it keeps, so that
// dropping it reads the held bytes again from each of its first braces.
void cutBraces(benchmark::State& state) {
    const QByteArray braces(JsonObjectCutter::maxObjectBytes + 1, '{');
    for (auto _ : state) {
        JsonObjectCutter cutter;
        benchmark::DoNotOptimize(cutter.cut(braces));
    }
}
BENCHMARK(cutBraces);

}  // namespace
