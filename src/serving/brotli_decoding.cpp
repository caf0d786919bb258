/*
 * Unpacks brotli data with the library's streaming decoder, either a whole stream by way of a
 * fixed chunk or just its start, straight into the result. Each call creates its own decoder,
 * which the unique_ptr destroys on every return, so calls share no state.
 */
#include "serving/brotli_decoding.hpp"

#include <brotli/decode.h>

#include <array>
#include <cstdint>
#include <memory>

namespace tessmoor::shell {
namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* decoder) const { BrotliDecoderDestroyInstance(decoder); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

}  // namespace

std::optional<std::string> decompressBrotli(std::span<const unsigned char> compressed) {
    const Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;

    std::string decompressed;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    const std::uint8_t* input = compressed.data();
    std::size_t inputLeft = compressed.size();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // Input cut short ends the loop too: the decoder then asks for more input, and all of it was
    // handed over at the start.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        // The decoder advances these two, so they are reset each round, while the input pair
        // carries on. 100,000 bytes come out as 65,536 and then 34,464.
        std::uint8_t* output = chunk.data();
        std::size_t outputLeft = chunk.size();
        result = BrotliDecoderDecompressStream(decoder.get(), &inputLeft, &input, &outputLeft, &output, nullptr);
        decompressed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - outputLeft);
    }
    if (result != BROTLI_DECODER_RESULT_SUCCESS || inputLeft != 0) return std::nullopt;
    return decompressed;
}

std::string decompressBrotliStart(std::span<const unsigned char> compressed, std::size_t count) {
    const Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return {};

    std::string start(count, '\0');
    const std::uint8_t* input = compressed.data();
    std::size_t inputLeft = compressed.size();
    auto* output = reinterpret_cast<std::uint8_t*>(start.data());
    std::size_t outputLeft = count;
    // The result is not needed, since outputLeft tells how much was written: with a count of 512
    // and a 300-byte file it ends at 212, and the string shrinks to 300.
    BrotliDecoderDecompressStream(decoder.get(), &inputLeft, &input, &outputLeft, &output, nullptr);
    start.resize(count - outputLeft);
    return start;
}

}  // namespace tessmoor::shell
