#include "update/linux/linux_package_install.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include "update/linux/linux_install.hpp"
#include "update/package_kind.hpp"
#include "update/zip_package.hpp"

namespace tessmoor::update {
namespace {

// The length of the mark a Linux program begins with.
constexpr std::size_t LEADING_BYTES = 4;

// The content, refused after it was given unless it begins as a Linux
// program does.
FileContent asProgram(FileContent content) {
    return [content = std::move(content)](const PieceSink& sink) -> MaybeFailure {
        std::string leading;
        const MaybeFailure failure = content([&](std::span<const std::uint8_t> piece) {
            const std::size_t wanted = std::min(LEADING_BYTES - leading.size(), piece.size());
            leading.append(reinterpret_cast<const char*>(piece.data()), wanted);
            return sink(piece);
        });
        if (failure) return failure;
        if (packageKindOf(leading) != PackageKind::ElfExecutable) return INVALID_PACKAGE_FORMAT;
        return std::nullopt;
    };
}

// The new program's content: the package itself, or its file of the
// program's name, unpacked straight into place.
OrFailure<FileContent> programOf(std::span<const std::uint8_t> package, const std::string& programName) {
    using Result = OrFailure<FileContent>;
    switch (packageKindOf(package)) {
        case PackageKind::ElfExecutable: return Result::success(bytesContent(package));
        case PackageKind::Zip: {
            auto chosen = chooseFile(package, programChoice(programName));
            if (!chosen.value) return Result::failed(chosen.failure);
            return Result::success(asProgram(std::move(chosen.value->content)));
        }
        default: return Result::failed(INVALID_PACKAGE_FORMAT);
    }
}

}  // namespace

OrFailure<Launch> installLinuxPackage(std::span<const std::uint8_t> package, const std::string& executablePath,
                                      const std::vector<std::string>& gameArguments) {
    const auto program = programOf(package, std::filesystem::path(executablePath).filename().string());
    if (!program.value) return OrFailure<Launch>::failed(program.failure);
    if (const MaybeFailure failure = replaceExecutable(executablePath, *program.value))
        return OrFailure<Launch>::failed(*failure);
    return OrFailure<Launch>::success({executablePath, gameArguments});
}

}  // namespace tessmoor::update
