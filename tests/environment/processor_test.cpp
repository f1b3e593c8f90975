// The processor the armel tests run on is the handheld's kind: 32-bit ARMv5 without a
// floating-point unit, so every float operation runs in software; and the build's C++ types are
// those of its ABI.
#include <gtest/gtest.h>

#include <sys/auxv.h>

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

namespace {

// The kernel's hardware capability bits for ARM (asm/hwcap.h), which an emulator reports as the
// processor it emulates has them.
constexpr unsigned long kHwcapVfp = 1UL << 6;
constexpr unsigned long kHwcapIwmmxt = 1UL << 9;
constexpr unsigned long kHwcapNeon = 1UL << 12;
constexpr unsigned long kHwcapVfpv3 = 1UL << 13;
constexpr unsigned long kHwcapVfpv4 = 1UL << 16;

TEST(Processor, IsAnArmv5WithoutAFloatingPointUnit)
{
    const unsigned long capabilities = getauxval(AT_HWCAP);
    EXPECT_EQ(capabilities & (kHwcapVfp | kHwcapVfpv3 | kHwcapVfpv4 | kHwcapNeon), 0u)
        << "a floating-point unit: capabilities " << std::hex << capabilities;
    // The XScale's own media instructions, as the PXA270 has them.
    EXPECT_NE(capabilities & kHwcapIwmmxt, 0u) << "not an XScale: capabilities " << std::hex << capabilities;
    const char *platform = reinterpret_cast<const char *>(getauxval(AT_PLATFORM));
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(std::string(platform), "v5l") << "not a little-endian ARMv5";
}

TEST(Processor, TheBuildsTypesAreTheHandhelds)
{
    EXPECT_EQ(sizeof(void *), 4u);
    EXPECT_EQ(sizeof(long), 4u);
    EXPECT_EQ(sizeof(std::uintptr_t), 4u);
    EXPECT_FALSE(std::is_signed<char>::value) << "char is signed";
    EXPECT_EQ(CHAR_MAX, 255);
}

} // namespace
