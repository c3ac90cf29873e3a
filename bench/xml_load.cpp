// Loading a 5 MB scene-like document with the engine's XML loader, beside
// pugixml loading the same bytes from memory. "ratio" is pugixml's time over
// ours: 1.0 means as fast as pugixml, 0.5 half as fast; "ratio_with_free"
// counts freeing the tree too.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// A scene description as the content tools write it: nested objects with
// names, references, matrices and colours, some texts and animations.
std::string MakeSceneDocument(size_t targetBytes)
{
    // Only whole elements are appended, so the text stays well formed at any target size. The tag
    // opened here is closed after the loop.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene name=\"location_01\" version=\"3\">\n";
    // A fixed seed gives the same document on each run of one build, which keeps its timings
    // comparable.
    unsigned seed = 12345;
    // The unsigned multiplication wraps by definition, and taking bits 16 to 30 yields 0 to 32767;
    // the low bits of such a generator repeat too quickly to use.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    char line[512];
    int id = 0;
    static const char* const kTypes[] = {"object", "button", "text", "particles", "geometry", "camera"};
    // The size is tested before each object, so the result passes targetBytes by up to one object
    // and the closing tag.
    while (out.size() < targetBytes) {
        const char* type = kTypes[next() % 6];
        std::snprintf(line, sizeof(line),
                      "\t<%s name=\"obj_%d\" marker=\"m%d\" model=\"room_%d.item_%d\" sort=\"%d\" "
                      "matrix=\"1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 "
                      "%d.500000 %d.250000 0.000000\" "
                      "color=\"1.000000 %0.6f 0.500000 1.000000\">\n",
                      type, id, id % 97, id % 13, id, static_cast<int>(next() % 100), static_cast<int>(next() % 1024),
                      static_cast<int>(next() % 768), (next() % 1000) / 1000.0);
        out += line;
        // Gives 1 to 3 children, so each object has at least one nested element.
        int children = 1 + next() % 3;
        for (int c = 0; c < children; ++c) {
            std::snprintf(line, sizeof(line), "\t\t<animation name=\"anim_%d\" speed=\"%d.5\" loop=\"%s\"/>\n", c,
                          static_cast<int>(next() % 4), (next() & 1) ? "true" : "false");
            out += line;
        }
        // About one object in four gets an element with character data, so the parsers handle more
        // than attributes.
        if (next() % 4 == 0) {
            std::snprintf(line, sizeof(line),
                          "\t\t<text_id value=\"texts\\location_01\\line_%d\">Some text of line %d</text_id>\n", id,
                          id);
            out += line;
        }
        if (next() % 16 == 0)
            out += "\t\t<!-- hand-placed object -->\n";
        std::snprintf(line, sizeof(line), "\t</%s>\n", type);
        out += line;
        ++id;
    }
    out += "</scene>\n";
    return out;
}

const std::string& Document()
{
    // Built on the first call and shared afterwards; 5u << 20 is 5242880 bytes.
    static const std::string text = MakeSceneDocument(5u << 20);
    return text;
}

void BM_XmlLoad(benchmark::State& state)
{
    const std::string& text = Document();
    cMemoryStream source;
    // The stream is filled once, before any timing. Nothing rewinds it in the loop, so each Load
    // must be able to read the same stream from its beginning.
    source.Write(text.data(), static_cast<uint32_t>(text.size()));
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double engineLoad = 0, engineFree = 0, pugiLoad = 0, pugiFree = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The document lives on the heap so that reset() can end its life at a chosen moment,
        // letting t1 to t2 measure the freeing alone.
        auto doc = std::make_unique<cXmlDocument>();
        bool ok = doc->Load(source);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(doc->root.firstChild);
        auto t1 = Clock::now();
        doc.reset();
        auto t2 = Clock::now();
        auto pugiDoc = std::make_unique<pugi::xml_document>();
        pugi::xml_parse_result result = pugiDoc->load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(pugiDoc->first_child());
        auto t3 = Clock::now();
        pugiDoc.reset();
        auto t4 = Clock::now();
        engineLoad += seconds(t1 - t0);
        engineFree += seconds(t2 - t1);
        pugiLoad += seconds(t3 - t2);
        pugiFree += seconds(t4 - t3);
        // The library is told the engine's load time only; pugixml and both frees reach the
        // results through the counters.
        state.SetIterationTime(seconds(t1 - t0));
    }
    // This is the total over all iterations, to match the summed seconds: 5 MiB loaded 10 times in
    // 0.5 s gives 50 / 0.5 = 100.
    const double megabytes = text.size() / 1048576.0 * state.iterations();
    state.counters["engine_MBps"] = megabytes / engineLoad;
    state.counters["pugixml_MBps"] = megabytes / pugiLoad;
    // Loading alone, and loading with freeing the tree afterwards.
    state.counters["ratio"] = pugiLoad / engineLoad;
    state.counters["ratio_with_free"] = (pugiLoad + pugiFree) / (engineLoad + engineFree);
    // Where the time goes, per document.
    const double perRun = 1000.0 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = engineLoad * perRun;
    state.counters["free_ms"] = engineFree * perRun;
    state.counters["pugixml_load_ms"] = pugiLoad * perRun;
    state.counters["pugixml_free_ms"] = pugiFree * perRun;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
// UseManualTime makes the library use the value given to SetIterationTime instead of the wall time
// of the whole loop body.
BENCHMARK(BM_XmlLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
