// The key-value save file: typed values, per-value encryption, errors, and the crypto against openssl.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/SaveFileJson.h"
#include "engine/storage/Storage.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::SaveFile;
using engine::SaveSettings;

// A record kept through its own to/from JSON, as the game's table rows are.
struct PoseRow {
    int ID = 0;
    bool isUnlock = false;
    bool isNew = false;
    // Lets the map of rows be compared as a whole after loading.
    bool operator==(const PoseRow&) const = default;
};
// The JSON library finds this pair by argument-dependent lookup, so both functions have to stay in
// the same namespace as PoseRow.
void to_json(nlohmann::json& j, const PoseRow& r) { j = {{"ID", r.ID}, {"isUnlock", r.isUnlock}, {"isNew", r.isNew}}; }
void from_json(const nlohmann::json& j, PoseRow& r) {
    // at() throws when a key is missing, so an incomplete row is an error and not a row of
    // defaults.
    j.at("ID").get_to(r.ID);
    j.at("isUnlock").get_to(r.isUnlock);
    j.at("isNew").get_to(r.isNew);
}

// Gives each test its own world with storage installed on that world's engine. file() asks for the
// default save file on each call instead of keeping a reference.
class Save : public ::testing::Test {
protected:
    void SetUp() override { engine::InstallStorage(world.engine()); }
    SaveFile& file() { return SaveFile::Default(); }
    // Reads the file on disk, not the values in memory, so a test has to call Flush or step a
    // frame first.
    std::string Text() {
        std::string s;
        engine::ReadWholeFile(file().path(), s);
        return s;
    }
    engine::testing::TestWorld world;
    SaveSettings enc = SaveSettings::Encrypted();  // the password setting of content/config.json
};

TEST_F(Save, ValuesRoundTripByTypePlainAndEncrypted) {
    // One key is negative and the two rows have opposite flags, so a lost sign or swapped fields
    // would show.
    std::map<int, PoseRow> poses = {{1, {1, true, false}}, {-7, {-7, false, true}}};
    // The second pass writes the same keys again with encryption, replacing the plain values of
    // the first.
    for (const SaveSettings& s : {SaveSettings::Default(), enc}) {
        file().SetInt("int", INT32_MIN, s);
        file().SetFloat("float", -1.25e-7f, s);
        file().SetBool("bool", true, s);
        file().SetString("string", "喜欢跳舞的女孩", s);
        file().SetIntList("list", {3, -1, INT32_MAX}, s);
        engine::SaveValue(file(), "map", poses, s);
        world.Step();  // written at the end of the frame
        // Loads the file again, so the reads below depend on what was written and not on values
        // still in memory.
        file().Reload();
        SCOPED_TRACE(s.encrypt ? "encrypted" : "plain");
        EXPECT_EQ(file().GetInt("int", 0, s), INT32_MIN);
        // Compared exactly, not within a tolerance: the float has to survive its stored form
        // unchanged.
        EXPECT_EQ(file().GetFloat("float", 0, s), -1.25e-7f);
        EXPECT_TRUE(file().GetBool("bool", false, s));
        EXPECT_EQ(file().GetString("string", "", s), "喜欢跳舞的女孩");
        EXPECT_EQ(file().GetIntList("list", {}, s), (std::vector<int>{3, -1, INT32_MAX}));
        EXPECT_EQ(engine::LoadValue(file(), "map", std::map<int, PoseRow>{}, s), poses);
    }
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(Save, EncryptedValuesAreUnreadableInTheFileButTheirKeysAreSeen) {
    file().SetString("SweetHeart", "secret-marker 小红", enc);
    file().SetString("abkey", "plain-marker");
    // Writes at once, without waiting for the end of a frame, so Text() can read the result.
    ASSERT_TRUE(file().Flush());
    std::string text = Text();
    EXPECT_EQ(text.find("secret-marker"), std::string::npos);
    EXPECT_EQ(text.find("小红"), std::string::npos);
    EXPECT_EQ(text.find("pelka"), std::string::npos);  // nor the password
    EXPECT_NE(text.find("plain-marker"), std::string::npos);
    // Default settings see and delete the encrypted key.
    file().Reload();
    EXPECT_TRUE(file().HasKey("SweetHeart"));
    file().DeleteKey("SweetHeart");
    EXPECT_FALSE(file().HasKey("SweetHeart"));
    // The deletion has to reach the disk too; without the step, the reload would bring the key
    // back from the file.
    world.Step();
    file().Reload();
    EXPECT_FALSE(file().HasKey("SweetHeart"));
    EXPECT_TRUE(file().HasKey("abkey"));
}

TEST_F(Save, WrongPasswordTamperingAndMismatchedSettingsAreClearErrors) {
    file().SetInt("PoseDataDictKey", 41, enc);
    file().SetInt("other", 1, enc);
    file().SetInt("abkey", 1);
    ASSERT_TRUE(file().Flush());
    std::string error;
    // GetJson reports failure through its result and the error text. The three calls cover a wrong
    // password, reading a sealed value as plain, and reading a plain value as sealed.
    EXPECT_FALSE(file().GetJson("PoseDataDictKey", SaveSettings::Encrypted("wrong"), &error));
    EXPECT_EQ(error, "wrong password or damaged value");
    EXPECT_FALSE(file().GetJson("PoseDataDictKey", SaveSettings::Default(), &error));
    EXPECT_NE(error.find("encrypted"), std::string::npos) << error;
    EXPECT_FALSE(file().GetJson("abkey", enc, &error));
    EXPECT_NE(error.find("not encrypted"), std::string::npos) << error;

    // The typed read gives the fallback and logs the key.
    EXPECT_EQ(file().GetInt("PoseDataDictKey", -5, SaveSettings::Encrypted("wrong")), -5);
    EXPECT_TRUE(world.LogHas("\"PoseDataDictKey\": wrong password or damaged value", engine::LogLevel::Error));

    // One changed character of the sealed value, or a sealed value moved under another key, is caught.
    auto j = nlohmann::json::parse(Text());
    std::string sealed = j["values"]["PoseDataDictKey"]["enc"];
    // Picks a letter that is sure to differ: an A becomes B and anything else becomes A. The
    // sealed text has to be at least 21 characters long.
    sealed[20] = sealed[20] == 'A' ? 'B' : 'A';
    j["values"]["PoseDataDictKey"]["enc"] = sealed;
    // The sealed text itself is unchanged here, so only its tie to the key name can give the move
    // away.
    j["values"]["moved"] = j["values"]["other"];
    ASSERT_TRUE(engine::WriteFileAtomic(file().path(), j.dump()));
    // The file was changed behind the SaveFile's back, so it has to be read again before the
    // checks.
    file().Reload();
    EXPECT_FALSE(file().GetJson("PoseDataDictKey", enc, &error));
    EXPECT_EQ(error, "wrong password or damaged value");
    EXPECT_FALSE(file().GetJson("moved", enc, &error));
    EXPECT_EQ(error, "wrong password or damaged value");
    EXPECT_EQ(file().GetInt("other", 0, enc), 1);  // untouched neighbours still read
}

TEST_F(Save, DamagedFileIsKeptAsideAndNothingIsInvented) {
    // The JSON breaks off inside an array, as in a file cut short.
    ASSERT_TRUE(engine::WriteFileAtomic(file().path(), "{\"values\": [1, 2"));
    file().Reload();
    EXPECT_FALSE(file().HasKey("abkey"));
    EXPECT_TRUE(world.LogHas("damaged save file", engine::LogLevel::Error));
    EXPECT_TRUE(fs::exists(file().path() + ".damaged-1"));
}

TEST(SaveFilePassword, EncryptionWithoutAPasswordSettingFailsClearly) {
    engine::testing::TestWorld world;
    fs::path content = fs::path(world.dataDir()) / "content";
    fs::create_directories(content);
    ASSERT_TRUE(engine::WriteFileAtomic((content / "config.json").string(), R"({"saveFile": {}})"));
    // The content path is shared by the whole process, so it is kept here and put back at the end.
    // The checks after the change are EXPECTs, which do not leave the function, so the restoring
    // line is still reached when one fails.
    std::string before = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.string());
    EXPECT_FALSE(engine::ConfiguredSavePassword());
    SaveFile f(world.dataDir() + "/s.json");
    f.SetInt("k", 1, SaveSettings::Encrypted());
    // Nothing is stored at all: the value does not fall back to being kept unencrypted.
    EXPECT_FALSE(f.HasKey("k"));
    EXPECT_TRUE(world.LogHas("no save-file password in the content configuration", engine::LogLevel::Error));
    engine::Paths::SetContentPath(before);
}

// --- The crypto against the openssl command line on fixed inputs ------------------------------------------

std::string Shell(const std::string& cmd) {
    // Collects standard output only. The result is empty both when the command cannot be started
    // and when it prints nothing, which the test for an installed openssl relies on.
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}
// Brings the tool's hex into the form of ToHex: AB:CD becomes abcd. The cast to unsigned char is
// needed because tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::string o;
    for (char c : s)
        if (c != ':') o += char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}
std::string Bin(std::string_view hex) {
    std::string o;
    // Each pair of digits gives one byte, so 0a0b becomes the bytes 10 and 11. Writing i + 1 <
    // size() instead of subtracting from size() avoids an unsigned wrap on empty input, and a lone
    // last digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) o += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return o;
}

TEST(SaveFileCrypto, MatchesTheOpensslCommandLine) {
    if (Shell("command -v openssl").empty()) GTEST_SKIP() << "the openssl command line is not installed";
    namespace c = engine::crypto;
    const std::string saltHex = "00112233445566778899aabbccddeeff";
    auto key = c::Pbkdf2Sha256("pelka", Bin(saltHex), 1000);
    ASSERT_TRUE(key);
    EXPECT_EQ(c::ToHex(*key), Lower(Shell("openssl kdf -keylen 32 -kdfopt digest:SHA256 -kdfopt pass:pelka -kdfopt hexsalt:" +
                                        saltHex + " -kdfopt iter:1000 PBKDF2")));

    const std::string keyHex = c::ToHex(*key), nonceHex = "0102030405060708090a0b0c";
    const std::string plain = "{\"type\":\"int\",\"value\":41} 小红";
    auto sealed = c::AesGcmEncrypt(*key, Bin(nonceHex), "PoseDataDictKey", plain);
    ASSERT_TRUE(sealed);
    // The result is the ciphertext followed by the tag, so the two parts can be checked separately
    // below.
    ASSERT_EQ(sealed->size(), plain.size() + c::kTagSize);
    // GCM enciphers with AES-CTR starting at counter 2 of the 96-bit nonce.
    fs::path tmp = fs::temp_directory_path() / ("dressup-gcm-" + std::to_string(::getpid()));
    // The text goes through a file, so its quotes and braces need no shell escaping.
    ASSERT_TRUE(engine::WriteFileAtomic(tmp.string(), plain));
    // od turns the output into hex because Shell gathers it as C strings, where a zero byte would
    // cut the data short.
    std::string ctr = Shell("openssl enc -aes-256-ctr -K " + keyHex + " -iv " + nonceHex + "00000002 -in " + tmp.string() +
                          " | od -An -v -tx1 | tr -d ' \\n'");
    EXPECT_EQ(c::ToHex(sealed->substr(0, plain.size())), ctr);
    // With nothing to encipher, the tag is the GMAC of the associated data.
    auto tagOnly = c::AesGcmEncrypt(*key, Bin(nonceHex), "PoseDataDictKey", "");
    ASSERT_TRUE(tagOnly);
    // printf %s adds no newline; one would be authenticated too and change the tag.
    EXPECT_EQ(c::ToHex(*tagOnly), Lower(Shell("printf %s PoseDataDictKey | openssl mac -cipher AES-256-GCM -macopt hexkey:" +
                                            keyHex + " -macopt hexiv:" + nonceHex + " GMAC")));
    fs::remove(tmp);

    EXPECT_EQ(c::AesGcmDecrypt(*key, Bin(nonceHex), "PoseDataDictKey", *sealed), plain);
    // The key and nonce are right and only the associated data differs, which is enough to make
    // decryption fail.
    EXPECT_FALSE(c::AesGcmDecrypt(*key, Bin(nonceHex), "other key", *sealed));
    // The lengths from 0 to 4 pass through each padding case: one byte needs two padding signs,
    // two bytes need one and three need none.
    for (std::string_view s : {"", "f", "fo", "foo", "foob"}) EXPECT_EQ(c::Base64Decode(c::Base64Encode(s)), s);
    // Padding may only stand at the end, so a letter after it is refused.
    EXPECT_FALSE(c::Base64Decode("ab=c"));
}

}  // namespace
