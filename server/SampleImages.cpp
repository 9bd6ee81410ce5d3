/*
 * Draws small flat-colour pictures with diagonal stripes, encodes them as 8-bit RGB PNGs with one
 * IDAT chunk through zlib, and writes each one into the images folder only when its file is
 * absent. Colours come from a hash of a seed string (the slug, the slug plus screenshot number, or
 * the promo number), so an application's images look the same on every run. ensure drives the
 * rest: it builds the names, picks sizes and stripe counts, and hands each image to
 * writeIfMissing, which renders and stores it.
 */
#include "SampleImages.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
// Big-endian, as PNG stores every length and integer field.
void put32(std::string &out, std::uint32_t v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void chunk(std::string &out, const char *type, const std::string &data)
{
    // The length counts only the data, while the CRC covers the four type bytes plus the data,
    // which is why body joins them first.
    put32(out, std::uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()))));
}

std::uint32_t colourOf(const std::string &seed)
{
    // FNV-1a over the seed's bytes; ORing in 0x404040 keeps every channel at least 64, and the
    // mask drops the top byte.
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : seed)
        h = (h ^ c) * 16777619u;
    // Keep colours bright enough to look like artwork on both themes.
    return (h | 0x404040u) & 0xffffffu;
}

std::vector<unsigned char> picture(int width, int height, std::uint32_t colour, int stripes)
{
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    const int r = int(colour >> 16) & 0xff, g = int(colour >> 8) & 0xff, b = int(colour) & 0xff;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Stripes run diagonally, width/stripes pixels each: for 320 wide and 4 stripes, a
            // pixel with x+y in 0..79 keeps the full colour and one in 80..159 is darkened by 40;
            // the max guards widths smaller than the stripe count.
            const bool band = ((x + y) / std::max(1, width / stripes)) % 2 == 0;
            const int shade = band ? 0 : 40;
            unsigned char *p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = (unsigned char)std::max(0, r - shade);
            p[1] = (unsigned char)std::max(0, g - shade);
            p[2] = (unsigned char)std::max(0, b - shade);
        }
    }
    return rgb;
}

// An icon: a light disc on the striped ground, so icons and screenshots look different.
std::vector<unsigned char> icon(int size, std::uint32_t colour)
{
    std::vector<unsigned char> rgb = picture(size, size, colour, 3);
    const int centre = size / 2, radius = size / 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) > radius * radius)
                continue;
            unsigned char *p = &rgb[(size_t(y) * size_t(size) + size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned char)(255 - (255 - p[c]) / 4);
        }
    }
    return rgb;
}

void writeIfMissing(const std::filesystem::path &path, int width, int height, std::uint32_t colour, int stripes)
{
    if (std::filesystem::exists(path))
        return;
    // A stripe count of 0 selects the icon, which is square and uses width alone.
    const std::string png = SampleImages::encodePng(
        width, height, stripes == 0 ? icon(width, colour) : picture(width, height, colour, stripes));
    const auto temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.data(), std::streamsize(png.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    // Writing under a ".part" name and renaming afterwards keeps a half-written image from
    // appearing under the final name, where the exists check would keep it for good.
    std::filesystem::rename(temporary, path);
}
} // namespace

bool SampleImages::isPlainName(const std::string &name)
{
    if (name.empty() || name.size() > 200 || name[0] == '.' || name.find("..") != std::string::npos)
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::string SampleImages::encodePng(int width, int height, const std::vector<unsigned char> &rgb)
{
    std::string raw;
    // Each row is one filter byte followed by width*3 pixel bytes; rgb must hold width*height*3
    // bytes.
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // filter: none
        raw.append(reinterpret_cast<const char *>(&rgb[size_t(y) * size_t(width) * 3]), size_t(width) * 3);
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(raw.data()),
                  uLong(raw.size()), 9)
        != Z_OK)
        throw std::runtime_error("cannot compress image");
    packed.resize(size);

    std::string header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header += char(8); // bit depth
    header += char(2); // colour type: RGB
    // Compression method, filter method and interlace, all 0.
    header += std::string(3, '\0');

    std::string out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

void SampleImages::ensure(const std::string &folder, const std::vector<std::string> &slugs)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path dir(folder);
    for (int n = 1; n <= promoCount; ++n)
        writeIfMissing(dir / promoName(n), 320, 180, colourOf("promo" + std::to_string(n)), 4);
    for (const auto &slug : slugs) {
        writeIfMissing(dir / iconName(slug), 96, 96, colourOf(slug), 0);
        for (int n = 1; n <= screenshotCount; ++n)
            writeIfMissing(dir / screenshotName(slug, n), 180, 320, colourOf(slug + std::to_string(n)), 5 + n);
    }
}
