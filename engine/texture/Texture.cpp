// Texture loading: the decoded PNG, else the size written in the JSON beside it.
#include "engine/texture/Texture.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <semaphore>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "engine/texture/PngDecoder.h"

namespace engine {

// Loads pictures in two steps, the size at once and the pixels later. Load takes the size from the
// PNG header or, failing that, from the JSON beside it. The first call of pixels() then decodes
// the file itself or collects what a helper thread from StartDecoding has produced. The helper
// writes only into a Decoding, and the texture reads that only after waiting on its future, which
// is what keeps the two threads apart.
struct Texture::Decoding {
    DecodedPng png;
    std::string why;
    bool ok = false;
    std::future<void> done;  // last, so that it is destroyed first: the helper is waited for
};

namespace {

bool gDecodeOnLoad = false;
// Decodes at load run three at a time: a scene that loads many pictures does not decode them all at
// once (the pictures asked for first are among the first loaded).
std::counting_semaphore<3> gDecoders(3);

// Holds one decoding slot for its lifetime, so the slot comes back even when the decoder throws. A
// copy would release a slot it never took, hence the deleted copies.
struct DecoderTurn {
    DecoderTurn() { gDecoders.acquire(); }
    ~DecoderTurn() { gDecoders.release(); }
    DecoderTurn(const DecoderTurn&) = delete;
    DecoderTurn& operator=(const DecoderTurn&) = delete;
};

bool ReadSide(const Json& json, const char* key, int32_t& out, std::string& why) {
    auto it = json.find(key);
    // A missing key and a number written as 256.0 are both refused here.
    if (it == json.end() || !it->is_number_integer()) {
        why = std::string("\"") + key + "\" must be a whole number of pixels";
        return false;
    }
    // Checked in 64 bits before narrowing: 4294967552 would wrap to 256 as an int32_t, but is
    // refused as too large.
    const int64_t value = it->get<int64_t>();
    if (value < 1 || value > Texture::kMaxSize) {
        why = std::string("\"") + key + "\" must be between 1 and " + std::to_string(Texture::kMaxSize);
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool ReadSize(const Json& json, int32_t& width, int32_t& height, std::string& why) {
    if (!json.is_object()) {
        why = std::string("expected an object, got ") + json.type_name();
        return false;
    }
    // Stops at the first bad side, so why names just that one. Width may then be set already; the
    // caller drops both on false.
    return ReadSide(json, "width", width, why) && ReadSide(json, "height", height, why);
}

std::shared_ptr<Texture> FromJson(const AssetFile& file) {
    const AssetFile json = SiblingJson(file);
    std::string text, why;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(json.filePath, ec)) {
        Log::Error("texture " + file.path + " refused: no readable picture and no " + json.source());
        return nullptr;
    }
    Json root;
    if (!json.Read(text, &why) || !ParseJson(text, root, &why)) {
        Log::Error("texture " + json.source() + " refused: " + why);
        return nullptr;
    }
    int32_t width = 0, height = 0;
    if (!ReadSize(root, width, height, why)) {
        Log::Error("texture " + json.source() + " refused: " + why);
        return nullptr;
    }
    // With neither pixels nor a PNG name, pixels() returns an empty vector without trying to
    // decode.
    return std::make_shared<Texture>(file.path, width, height);
}

}  // namespace

Texture::Texture(std::string path, int32_t width, int32_t height, std::vector<uint8_t> rgba)
    : Asset(std::move(path)),
      name_(AssetName(this->path())),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)) {}

// Defined here because deleting decoding_ needs the complete Decoding type, which the header only
// declares.
Texture::~Texture() = default;

AssetFile SiblingJson(const AssetFile& file) {
    if (file.extension == ".json") return file;
    std::filesystem::path json(file.filePath);
    json.replace_extension(".json");
    return AssetFile{file.path, ".json", json.string()};
}

uint64_t Texture::NextSerial() {
    static std::atomic<uint64_t> last{0};
    // The increment comes first, so numbering starts at 1; being atomic, it gives different
    // numbers to textures made on different threads.
    return ++last;
}

std::shared_ptr<Texture> Texture::FromPngFile(std::string path, std::string pngFile, int32_t width,
                                              int32_t height) {
    auto texture = std::make_shared<Texture>(std::move(path), width, height);
    // A non-empty pngFile_ is what tells pixels() that there is something to decode.
    texture->pngFile_ = std::move(pngFile);
    return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (decodeTried_ || pngFile_.empty()) return rgba_;
    // Set before the work, so a file that fails is tried and warned about once; later calls return
    // the empty rgba_. No lock guards these fields, so first calls on one texture must not
    // overlap.
    decodeTried_ = true;
    std::unique_ptr<Decoding> result = std::move(decoding_);
    if (result) {
        // Waits for the helper and rethrows anything it threw. The plain fields of result may be
        // read only after this.
        result->done.get();
    } else {
        result = std::make_unique<Decoding>();
        result->ok = DecodePng(pngFile_, kMaxSize, result->png, result->why);
    }
    if (!result->ok) {
        Log::Warning("texture " + path() + " (" + pngFile_ + ") cannot be decoded (" + result->why +
                     "); drawn as a placeholder");
    } else if (result->png.width != width_ || result->png.height != height_) {
        Log::Warning("texture " + path() + " (" + pngFile_ + ") changed size since it was loaded; drawn as a placeholder");
    } else {
        rgba_ = std::move(result->png.rgba);
    }
    return rgba_;
}

// The helper fills the texture's Decoding, which outlives it: destroying one waits for its helper.
void Texture::StartDecoding() {
    auto decoding = std::make_unique<Decoding>();
    // Stays valid when the unique_ptr moves into decoding_, as the object itself does not move.
    // The file name is copied, so the helper never touches the texture.
    Decoding* into = decoding.get();
    try {
        decoding->done = std::async(std::launch::async, [into, file = pngFile_] {
            // Taken on the helper, so waiting for a slot holds up that thread and not the load.
            const DecoderTurn turn;
            into->ok = DecodePng(file, kMaxSize, into->png, into->why);
        });
        decoding_ = std::move(decoding);
    } catch (const std::system_error&) {
        // No thread to be had: the first ask decodes, as without DecodeOnLoad.
    }
}

void Texture::DecodeOnLoad(bool on) {
    gDecodeOnLoad = on;
}

std::shared_ptr<Texture> Texture::Load(const AssetFile& file) {
    if (file.extension == ".png") {
        int32_t width = 0, height = 0;
        std::string why;
        if (ReadPngFileSize(file.filePath, kMaxSize, width, height, why)) {
            auto texture = FromPngFile(file.path, file.filePath, width, height);
            if (gDecodeOnLoad && CanDecodePngPixels()) texture->StartDecoding();
            return texture;
        }
        Log::Warning("texture " + file.source() + " cannot be read (" + why + "); using the sizes of " +
                     SiblingJson(file).source());
    }
    // Reached for a JSON asset and for a PNG whose header could not be read.
    return FromJson(file);
}

void Texture::RegisterLoader() {
    Resources::RegisterType<Texture>({".png", ".json"}, &Texture::Load);
}

}  // namespace engine
