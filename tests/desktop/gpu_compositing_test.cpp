/*
 * Tests the choice between composing on demand and never composing. The choice takes a word from
 * the environment and a function that reads the renderer's name, so the tests supply both without
 * a graphics driver. One group leaves the word empty and varies the renderer; the other varies the
 * word and also records whether the renderer was asked for at all.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "desktop/gpu_compositing.hpp"

using tessmoor::shell::chooseCompositing;
using tessmoor::shell::Compositing;

namespace {

struct RendererCase {
    const char* name;
    std::string renderer;  // GL_RENDERER as the machine's driver names it
    Compositing chosen;
};

void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.name; }

class RendererCompositingTest : public testing::TestWithParam<RendererCase> {};

TEST_P(RendererCompositingTest, ComposesOnlyOnHardware) {
    // The renderer comes from a function rather than as a value, so it is read only if the choice
    // depends on it.
    EXPECT_EQ(chooseCompositing("", [] { return GetParam().renderer; }), GetParam().chosen);
}

// Software renderers are recognised by name, in either case and anywhere in the text: the zink row
// has llvmpipe inside brackets. The letters LLVM alone must not count, since the AmdNamingItsLlvm
// row is hardware and mentions its compiler. An empty name, when nothing could be read, is treated
// like software.
INSTANTIATE_TEST_SUITE_P(
    Renderers, RendererCompositingTest,
    testing::Values(
        RendererCase{"MesaLlvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", Compositing::Never},
        RendererCase{"MesaSoftpipe", "softpipe", Compositing::Never},
        RendererCase{"MesaSwrast", "swrast", Compositing::Never},
        RendererCase{"MesaClassicSoftware", "Software Rasterizer", Compositing::Never},
        RendererCase{"LlvmpipeInCapitals", "LLVMPIPE (LLVM 14.0.6, 128 bits)", Compositing::Never},
        RendererCase{"ZinkOverLlvmpipe", "zink (llvmpipe (LLVM 15.0.6, 256 bits))", Compositing::Never},
        RendererCase{"AngleSwiftShader",
                     "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                     "SwiftShader driver)",
                     Compositing::Never},
        RendererCase{"WindowsWithoutDriver", "D3D12 (Microsoft Basic Render Driver)", Compositing::Never},
        RendererCase{"NoneRead", "", Compositing::Never},
        RendererCase{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Compositing::OnDemand},
        RendererCase{"AmdNamingItsLlvm", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
                     Compositing::OnDemand},
        RendererCase{"Nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", Compositing::OnDemand},
        RendererCase{"VirtualMachineGpu", "virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", Compositing::OnDemand}),
    [](const testing::TestParamInfo<RendererCase>& info) { return std::string(info.param.name); });

struct ForcedCase {
    const char* name;
    std::string_view word;  // TESSMOOR_GPU_COMPOSITING
    std::string renderer;
    Compositing chosen;
    // Whether the function that reads the renderer must have been called.
    bool rendererRead;
};

void PrintTo(const ForcedCase& c, std::ostream* out) { *out << c.name; }

class ForcedCompositingTest : public testing::TestWithParam<ForcedCase> {};

// The flag is set inside the function handed over, so it tells a word that settled the choice from
// a renderer that merely led to the same answer.
TEST_P(ForcedCompositingTest, TheWordDecidesWithoutTheRenderer) {
    bool read = false;
    const Compositing chosen = chooseCompositing(GetParam().word, [&read] {
        read = true;
        return GetParam().renderer;
    });
    EXPECT_EQ(chosen, GetParam().chosen);
    EXPECT_EQ(read, GetParam().rendererRead);
}

const std::string SOFTWARE = "llvmpipe (LLVM 15.0.6, 256 bits)";
const std::string HARDWARE = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";

// Where a word is meant to decide, it is paired with a renderer that would give the opposite
// answer: "on" with software, "off" with hardware. In the last row " on " is not trimmed, so the
// software renderer decides and the result is Never, where "on" would have given OnDemand.
INSTANTIATE_TEST_SUITE_P(
    Words, ForcedCompositingTest,
    testing::Values(ForcedCase{"OnOverSoftware", "on", SOFTWARE, Compositing::OnDemand, false},
                    ForcedCase{"OffOverHardware", "off", HARDWARE, Compositing::Never, false},
                    ForcedCase{"OnInCapitals", "ON", SOFTWARE, Compositing::OnDemand, false},
                    ForcedCase{"OffInMixedCase", "Off", HARDWARE, Compositing::Never, false},
                    ForcedCase{"UnsetAsksTheRenderer", "", HARDWARE, Compositing::OnDemand, true},
                    ForcedCase{"AnOtherWordAsksTheRenderer", "yes", SOFTWARE, Compositing::Never, true},
                    ForcedCase{"OnWithSpacesAsksTheRenderer", " on ", SOFTWARE, Compositing::Never, true}),
    [](const testing::TestParamInfo<ForcedCase>& info) { return std::string(info.param.name); });

}  // namespace
