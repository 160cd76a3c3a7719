// The main of every benchmark program: the machine is shared and its speed varies, so each program first
// times one 8 MB memcpy (the size of a 1920 x 1080 framebuffer) and prints every result also as a multiple
// of it ("memcpys"), a figure that compares across runs and machines. The copy is timed from memory, the
// caches emptied of both buffers first, as a frame's framebuffer is: 16 MB would otherwise sit in the last
// level cache and time the cache instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
double MedianMemcpyNanoseconds() {
    constexpr std::size_t kBytes = 8u << 20;
    std::vector<unsigned char> a(kBytes, 1), b(kBytes, 2), evict(64u << 20, 3);
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        for (std::size_t k = 0; k < evict.size(); k += 64) evict[k] = static_cast<unsigned char>(evict[k] + 1);
        benchmark::ClobberMemory();
        auto t0 = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        if (i > 0) times.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        std::swap(a, b);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(double memcpyNs) : memcpyNs_(memcpyNs) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            double ns = r.GetAdjustedRealTime() * ToNanoseconds(r.time_unit);
            std::printf("  %-48s %8.3f memcpys (real time)\n", r.benchmark_name().c_str(), ns / memcpyNs_);
        }
        std::fflush(stdout);
    }

private:
    static double ToNanoseconds(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
        }
        return 1;
    }
    double memcpyNs_;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const double memcpyNs = MedianMemcpyNanoseconds();
    std::printf("8 MB memcpy from memory (median of 40): %.3f ms\n", memcpyNs / 1e6);
    RatioReporter reporter(memcpyNs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
