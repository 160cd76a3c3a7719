// The record reader on arbitrary bytes: it must refuse or read, never crash, hang or over-allocate.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/storage/Nrbf.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::nrbf::Reader reader = [] {
        engine::nrbf::Reader r;
        r.Accept("LocalRoleData").Accept("LocalRoomData").Accept("LocalRoomDataItem").Accept("LocalMakerRoleData")
            .Accept("RoomMoveType");
        return r;
    }();
    std::string error;
    auto doc = reader.Read(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (doc) {
        // What was read can be walked and written again.
        std::string again = engine::nrbf::Write(*doc);
        (void)again;
    }
    return 0;
}
