// Record files and the save file: records written and read per second, and the same through Mono's
// binary formatter in the same run (BM_MonoPeerRatio), for the throughput ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/storage/SaveFile.h"
#include "framework/storage/LocalDataManager.h"
#include "state/records/SavedRecords.h"
#include "tests/engine/storage/RecordShapes.h"

namespace {
namespace fs = std::filesystem;

// The game's own record reader, so the class-description cache measured is the one record files are read
// through.
const engine::nrbf::Reader& GameReader() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid and whatever the reader has cached carries over from one benchmark to the next.
    // Callers fetch it once, before their timed loop, which keeps the registration below out of
    // the figures.
    static Zelt::LocalDataManager records;
    RegisterSavedRecordClasses();
    return records.RecordReader();
}

// Each pass builds a fresh document from `rec` and serialises it, so the time covers both steps.
// `out` is declared outside the loop so that its storage can be reused between passes.
template <class T>
void Write(benchmark::State& state, const T& rec) {
    std::string out;
    for (auto _ : state) {
        shapes::Document d;
        shapes::Build(d, rec);
        engine::nrbf::WriteTo(out, d);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The last output's size stands for every pass, since each one serialises the same record.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
}

// The record is serialised once, untimed; each pass then parses those bytes and has `map` turn the
// root object into a plain shape, so the cost of walking the parsed objects is counted too.
template <class T, class Map>
void Read(benchmark::State& state, const T& rec, Map map) {
    std::string bytes = shapes::WriteRecord(rec);
    const auto& reader = GameReader();
    for (auto _ : state) {
        auto doc = reader.Read(bytes);
        auto shape = map(*doc->root);
        benchmark::DoNotOptimize(shape);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RecordWriteRole(benchmark::State& s) { Write(s, shapes::RoleFull()); }
void BM_RecordReadRole(benchmark::State& s) { Read(s, shapes::RoleFull(), shapes::RoleOf); }
void BM_RecordWriteScene50(benchmark::State& s) { Write(s, shapes::RoomBig()); }
void BM_RecordReadScene50(benchmark::State& s) { Read(s, shapes::RoomBig(), shapes::RoomOf); }
BENCHMARK(BM_RecordWriteRole);
BENCHMARK(BM_RecordReadRole);
BENCHMARK(BM_RecordWriteScene50);
BENCHMARK(BM_RecordReadScene50);

// Save file: 40 keys (a quarter encrypted) set and written, then loaded and read back.
void BM_SaveFileWriteRead(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("dressup-bench-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::SaveFile file((dir / "SaveFile.json").string());
    auto enc = engine::SaveSettings::Encrypted("bench-password");
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            std::string key = "key" + std::to_string(i);
            // True for 0, 4, ... 36, so 10 of the 40 keys hold encrypted lists; key4 holds {4, 5,
            // 6}. The reading loop must split the keys by the same test and pass the same `enc`.
            if (i % 4 == 0) file.SetIntList(key, {i, i + 1, i + 2}, enc);
            else file.SetInt(key, i);
        }
        // Flush has to come before Reload, so that the values read below come from the file just
        // written.
        file.Flush();
        file.Reload();
        int sum = 0;
        for (int i = 0; i < 40; ++i) {
            std::string key = "key" + std::to_string(i);
            // With every key read back the sum is 630: 10 lists of 3 entries give 30, and the
            // plain integers give 780 - 180 = 600.
            sum += i % 4 == 0 ? int(file.GetIntList(key, {}, enc).size()) : file.GetInt(key);
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is a whole round trip of 40 keys, not a single key.
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFileWriteRead)->Unit(benchmark::kMicrosecond);

// Ours and Mono's, in one run. Mono's figures are timed by the peer program itself.
template <class F>
double RatePerSecond(F&& f) {
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 200; ++i) f();  // warm up
    long n = 0;
    auto start = clock::now();
    double elapsed = 0;
    do {
        // The clock is read once per 100 calls, so its cost hardly weighs on a short `f`. At 1 ms
        // a call, five batches reach 0.5 s and the result is 500 / 0.5 = 1000 per second.
        for (int i = 0; i < 100; ++i) f();
        n += 100;
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < 0.5);
    return double(n) / elapsed;
}

void BM_MonoPeerRatio(benchmark::State& state) {
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
        state.SkipWithError("Mono is not installed (mono-mcs, mono-runtime)");
        return;
    }
    fs::path dir = fs::temp_directory_path() / ("dressup-bench-mono-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path source = fs::path(DRESSUP_FIXTURES).parent_path() / "engine" / "storage" / "peer" / "RecordPeer.cs";
    std::string exe = (dir / "DressUp.exe").string(), out = (dir / "bench.txt").string();
    // The peer runs only if it compiled, as || stops at the first failure.
    if (std::system(("mcs -nologo -out:" + exe + " " + source.string() + " >/dev/null 2>&1").c_str()) != 0 ||
        std::system(("mono " + exe + " bench 3000 " + out).c_str()) != 0) {
        state.SkipWithError("the Mono peer did not run");
        return;
    }
    std::ifstream in(out);
    std::map<std::string, double> mono;
    // Each entry is a name, a label, the write rate, a label and the read rate; `w` and `r` only
    // swallow the labels. The names must be role_full and room_big to pair with the keys of
    // `ours`.
    for (std::string name, w, r; in >> name;) {
        double write = 0, read = 0;
        in >> w >> write >> r >> read;
        mono[name + "_write"] = write;
        mono[name + "_read"] = read;
    }
    const auto& reader = GameReader();
    const shapes::Role role = shapes::RoleFull();
    const shapes::Room room = shapes::RoomBig();
    const std::string roleBytes = shapes::WriteRecord(role), roomBytes = shapes::WriteRecord(room);
    std::string buf;
    std::map<std::string, double> ours;
    for (auto _ : state) {
        // The same steps as in Write and Read, but timed by RatePerSecond, because the rates
        // themselves are needed for the ratio.
        ours["role_full_write"] = RatePerSecond([&] { shapes::Document d; shapes::Build(d, role); engine::nrbf::WriteTo(buf, d); });
        ours["role_full_read"] = RatePerSecond([&] { auto d = reader.Read(roleBytes); benchmark::DoNotOptimize(shapes::RoleOf(*d->root)); });
        ours["room_big_write"] = RatePerSecond([&] { shapes::Document d; shapes::Build(d, room); engine::nrbf::WriteTo(buf, d); });
        ours["room_big_read"] = RatePerSecond([&] { auto d = reader.Read(roomBytes); benchmark::DoNotOptimize(shapes::RoomOf(*d->root)); });
    }
    for (auto& [k, v] : ours) {
        std::string name = k;
        name.replace(0, k.rfind('_') == std::string::npos ? 0 : 0, "");
        state.counters["ours_" + k] = v;
        state.counters["mono_" + k] = mono[k];
        // Above 1 means ours is faster: 300 against 100 per second gives 3. A figure the peer did
        // not report reads as 0 from the map, and the ratio is then 0 instead of a division by
        // zero.
        state.counters["ratio_" + k] = mono[k] > 0 ? v / mono[k] : 0;
    }
    fs::remove_all(dir);
}
// One iteration is enough, since each of the four measurements already repeats its work for at
// least half a second.
BENCHMARK(BM_MonoPeerRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
