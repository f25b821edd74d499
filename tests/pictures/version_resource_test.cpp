// Compiles the resource script, as CMake configured it from assets/korvanta.rc.in, with the MinGW
// resource compiler and checks the compiled resources: the version information and the application
// icon, which must be the window icon's image.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <unistd.h>

namespace korvanta::picture_tests {
namespace {

// Runs windres once for the whole suite, splits its .res output into a flat list of resources and
// lets the tests look them up by type and id. The version resource is parsed further into a tree
// of nodes, whose root holds the fixed binary block and whose descendants hold the strings and the
// translation. Icon resources stay raw bytes and are compared at fixed offsets. The parsed list is
// static and shared, so it has to be filled before the first test and left unchanged afterwards.
constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kIconGroupType = 14;
constexpr std::uint16_t kLanguageNeutral = 0;
constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

struct Resource
{
    std::uint32_t type;
    std::uint32_t id;
    std::uint16_t language;
    Bytes data;
};

// Rounds up to a multiple of 4, the padding used between .res entries and between the parts of a
// version node: 5 becomes 8, while 8 stays 8.
std::size_t alignedTo4(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

// Reads a type or name field of a .res header; the tests need numbered ones only.
std::uint32_t readNumberedField(const Bytes &res, std::size_t &at)
{
    // The marker 0xffff says that a 16-bit number follows; any other value would be the first
    // character of a name. The offset moves on by 4 only when a number was read.
    if (le16(res, at) != 0xffff) {
        throw std::runtime_error("named resource where a number was expected");
    }
    const std::uint32_t value = le16(res, at + 2);
    at += 4;
    return value;
}

// Walks the entries by their stored sizes and returns them in file order. Throws
// std::runtime_error for a named type or id, or for data that does not fit in the file.
std::vector<Resource> parseRes(const Bytes &res)
{
    std::vector<Resource> resources;
    std::size_t at = 0;
    while (at + 8 <= res.size()) {
        const std::uint32_t dataSize = le32(res, at);
        const std::uint32_t headerSize = le32(res, at + 4);
        std::size_t field = at + 8;
        Resource resource{};
        resource.type = readNumberedField(res, field);
        resource.id = readNumberedField(res, field);
        field = alignedTo4(field);
        // The language follows a 4-byte data version and 2 bytes of memory flags. With numbered
        // type and id, the aligned field is at + 16, so the language is read at at + 22.
        resource.language = static_cast<std::uint16_t>(le16(res, field + 6));
        const std::size_t dataStart = at + headerSize;
        if (dataStart + dataSize > res.size()) {
            throw std::runtime_error("resource data runs past the end of the .res file");
        }
        resource.data.assign(res.begin() + static_cast<std::ptrdiff_t>(dataStart),
                             res.begin() + static_cast<std::ptrdiff_t>(dataStart + dataSize));
        // The first entry is the empty marker that opens every .res file.
        if (!(resource.type == 0 && resource.id == 0 && dataSize == 0)) {
            resources.push_back(std::move(resource));
        }
        // Data sizes leave out the padding, so the next header is found by rounding up: data
        // ending at 97 puts it at 100.
        at = alignedTo4(dataStart + dataSize);
    }
    return resources;
}

// One node of a version resource: a key, a value and child nodes.
struct VersionNode
{
    std::string key;
    std::uint32_t valueType = 0; // 1 for text, 0 for binary
    Bytes value;
    std::vector<VersionNode> children;
};

// Keeps the low byte of each UTF-16 unit, which is enough for ASCII keys. Leaves the offset just
// past the terminating zero, where the padding before the value begins.
std::string readUtf16Key(const Bytes &data, std::size_t &at)
{
    std::string key;
    while (le16(data, at) != 0) {
        key.push_back(static_cast<char>(le16(data, at)));
        at += 2;
    }
    at += 2;
    return key;
}

// Reads a node and, recursively, its children. Three 16-bit fields come first, then the key:
// "Translation" takes 24 bytes with its terminator, so in a node at offset 0 it ends at 30 and the
// value starts at 32. Offsets are aligned from the start of the whole resource, not of the node.
VersionNode parseVersionNode(const Bytes &data, std::size_t start)
{
    VersionNode node;
    const std::size_t length = le16(data, start);
    const std::size_t valueLength = le16(data, start + 2);
    node.valueType = le16(data, start + 4);
    std::size_t at = start + 6;
    node.key = readUtf16Key(data, at);
    at = alignedTo4(at);
    // Text values count UTF-16 characters, binary values bytes.
    const std::size_t valueBytes = node.valueType == 1 ? valueLength * 2 : valueLength;
    node.value.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                      data.begin() + static_cast<std::ptrdiff_t>(at + valueBytes));
    at = alignedTo4(at + valueBytes);
    // Whatever is left of the node's length after its value is children. For a leaf, rounding up
    // may carry the offset past the end, which also ends the loop.
    while (at < start + length) {
        VersionNode child = parseVersionNode(data, at);
        // The parsed child does not keep its length, so it is read again here to find the next
        // sibling.
        const std::size_t childLength = le16(data, at);
        node.children.push_back(std::move(child));
        at = alignedTo4(at + childLength);
    }
    return node;
}

// Stops at the first zero character or at the end of the value, so a value without a terminator is
// read whole and an empty one gives an empty string.
std::string textValue(const VersionNode &node)
{
    std::string text;
    for (std::size_t at = 0; at + 1 < node.value.size() && le16(node.value, at) != 0; at += 2) {
        text.push_back(static_cast<char>(le16(node.value, at)));
    }
    return text;
}

// Returns the first direct child with the key, or nullptr. The pointer refers into the given node,
// so the parsed root must outlive it.
const VersionNode *child(const VersionNode &node, const std::string &key)
{
    for (const VersionNode &candidate : node.children) {
        if (candidate.key == key) {
            return &candidate;
        }
    }
    return nullptr;
}

class CompiledResources : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        const std::filesystem::path output = std::filesystem::temp_directory_path() /
                                             ("korvanta_resources_" + std::to_string(getpid()) + ".res");
        // Without the MinGW cross compiler installed, the host's C preprocessor serves windres.
        const std::string command = "x86_64-w64-mingw32-windres --preprocessor=gcc --preprocessor-arg=-E "
                                    "--preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED -I '" +
                                    std::string(KORVANTA_ASSETS_DIR) + "' -O res '" +
                                    std::string(KORVANTA_RESOURCE_SCRIPT) + "' -o '" + output.string() + "'";
        compileStatus = std::system(command.c_str());
        if (compileStatus == 0) {
            resources = parseRes(readFile(output));
        }
        // Reached after a failed compile too; removing a file that does not exist is not an error.
        std::filesystem::remove(output);
    }

    void SetUp() override
    {
        // Checked here rather than in SetUpTestSuite so that every test of the suite fails with
        // this message, and its body does not run on an empty list.
        ASSERT_EQ(compileStatus, 0)
            << "x86_64-w64-mingw32-windres (Debian package binutils-mingw-w64-x86-64) "
               "must be installed and compile " KORVANTA_RESOURCE_SCRIPT;
    }

    // Ignores the language and returns the first match or nullptr; the tests check the language
    // themselves where it matters.
    static const Resource *find(std::uint32_t type, std::uint32_t id)
    {
        for (const Resource &resource : resources) {
            if (resource.type == type && resource.id == id) {
                return &resource;
            }
        }
        return nullptr;
    }

    static inline int compileStatus = -1;
    static inline std::vector<Resource> resources;
};

TEST_F(CompiledResources, HoldsExactlyTheVersionTheIconGroupAndTheIcon)
{
    // Together with the three lookups below, the count rules out extra resources and duplicates.
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_NE(find(kVersionType, 1), nullptr);
    EXPECT_NE(find(kIconGroupType, 1), nullptr);
    EXPECT_NE(find(kIconType, 30001), nullptr);
}

TEST_F(CompiledResources, FixedVersionInformation)
{
    const Resource *version = find(kVersionType, 1);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->language, kEnglishUnitedStates);
    const VersionNode root = parseVersionNode(version->data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    // VS_FIXEDFILEINFO is 13 fields of 4 bytes, and the offsets read below rely on all of them
    // being there.
    ASSERT_EQ(root.value.size(), 52u);
    const Bytes &fixed = root.value;
    EXPECT_EQ(le32(fixed, 0), 0xFEEF04BDu);
    // The high half is the major number and the low half the minor one, so 0x00010000 is 1.0.
    EXPECT_EQ(le32(fixed, 8), 0x00010000u) << "file version 1.0";
    EXPECT_EQ(le32(fixed, 12), 0u) << "file version .0.0";
    EXPECT_EQ(le32(fixed, 16), 0x00010000u) << "product version 1.0";
    EXPECT_EQ(le32(fixed, 20), 0u) << "product version .0.0";
    EXPECT_EQ(le32(fixed, 28), 0u) << "no file flags";
    EXPECT_EQ(le32(fixed, 32), 0x4u) << "32-bit Windows";
    EXPECT_EQ(le32(fixed, 36), 0x1u) << "application";
}

TEST_F(CompiledResources, StringTableInUsEnglishUnicode)
{
    const Resource *version = find(kVersionType, 1);
    ASSERT_NE(version, nullptr);
    const VersionNode root = parseVersionNode(version->data, 0);
    const VersionNode *fileInfo = child(root, "StringFileInfo");
    ASSERT_NE(fileInfo, nullptr);
    // The key joins language and code page in hexadecimal: 0409 is US English and 04B0 is 1200,
    // Unicode. The Translation value repeats the same pair as numbers.
    const VersionNode *table = child(*fileInfo, "040904B0");
    ASSERT_NE(table, nullptr);
    std::map<std::string, std::string> strings;
    for (const VersionNode &entry : table->children) {
        strings[entry.key] = textValue(entry);
    }
    const std::map<std::string, std::string> required = {
        {"ProductName", "Korvanta"}, {"InternalName", "Korvanta"},         {"FileVersion", "1.00"},
        {"ProductVersion", "1.00"},  {"OriginalFilename", "korvanta.exe"}, {"CompanyName", "Korvanta"},
    };
    for (const auto &[key, value] : required) {
        // Tested before the lookup by operator[], which would insert an empty string for a missing
        // key.
        ASSERT_EQ(strings.count(key), 1u) << key;
        EXPECT_EQ(strings[key], value) << key;
    }
    EXPECT_FALSE(strings["FileDescription"].empty());
}

TEST_F(CompiledResources, TranslationIsUsEnglishUnicode)
{
    const Resource *version = find(kVersionType, 1);
    ASSERT_NE(version, nullptr);
    const VersionNode root = parseVersionNode(version->data, 0);
    const VersionNode *varInfo = child(root, "VarFileInfo");
    ASSERT_NE(varInfo, nullptr);
    const VersionNode *translation = child(*varInfo, "Translation");
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->value.size(), 4u);
    EXPECT_EQ(le16(translation->value, 0), 0x409u);
    EXPECT_EQ(le16(translation->value, 2), 1200u);
}

TEST_F(CompiledResources, IconGroupNamesTheOneWindowIconImage)
{
    const Resource *group = find(kIconGroupType, 1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->language, kLanguageNeutral);
    const Bytes &data = group->data;
    // A 6-byte header and one 14-byte entry, so the group lists a single image.
    ASSERT_EQ(data.size(), 20u);
    EXPECT_EQ(le16(data, 0), 0u);
    EXPECT_EQ(le16(data, 2), 1u);
    EXPECT_EQ(le16(data, 4), 1u);
    EXPECT_EQ(data[6], 32);
    EXPECT_EQ(data[7], 32);
    EXPECT_EQ(data[8], 255);
    EXPECT_EQ(data[9], 0);
    EXPECT_EQ(le16(data, 10), 1u);
    EXPECT_EQ(le16(data, 12), 8u);
    // The image's byte count: the 2238-byte icon file less its 22 bytes of headers.
    EXPECT_EQ(le32(data, 14), 2216u);
    // The entry ends with the id of the icon resource, where an .ico file would have a 4-byte file
    // offset.
    EXPECT_EQ(le16(data, 18), 30001u);
}

TEST_F(CompiledResources, ApplicationIconIsTheWindowIconsImage)
{
    const Resource *icon = find(kIconType, 30001);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->language, kLanguageNeutral);
    const Bytes windowIcon = readFile(assetPath("korvanta.ico"));
    ASSERT_EQ(windowIcon.size(), 2238u);
    // Skips the 6-byte icon header and its one 16-byte directory entry; the resource compiler
    // stores the image without them.
    const Bytes image(windowIcon.begin() + 22, windowIcon.end());
    EXPECT_EQ(icon->data, image);
}

} // namespace
} // namespace korvanta::picture_tests
