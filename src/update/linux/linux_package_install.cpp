#include "update/linux/linux_package_install.hpp"

#include <filesystem>

#include "update/linux/linux_install.hpp"
#include "update/package_kind.hpp"
#include "update/zip_package.hpp"

namespace tessmoor::update {
namespace {

// The new program's bytes: the package itself, or its file of the program's name.
OrFailure<std::vector<std::uint8_t>> programOf(std::span<const std::uint8_t> package, const std::string& programName) {
    using Result = OrFailure<std::vector<std::uint8_t>>;
    switch (packageKindOf(package)) {
        case PackageKind::ElfExecutable: return Result::success({package.begin(), package.end()});
        case PackageKind::Zip: {
            auto unpacked = unpackChosenFile(package, programChoice(programName));
            if (!unpacked.value) return Result::failed(unpacked.failure);
            if (packageKindOf(unpacked.value->bytes) != PackageKind::ElfExecutable)
                return Result::failed(INVALID_PACKAGE_FORMAT);
            return Result::success(std::move(unpacked.value->bytes));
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
