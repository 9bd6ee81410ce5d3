#pragma once
// The images folder: generated sample icons and screenshots (small real PNGs), and the rule
// for which names may be served from it.
#include <string>
#include <vector>

class SampleImages
{
public:
    // A plain file name: letters, digits, ".", "-", "_"; no separator, no "..", no leading dot.
    static bool isPlainName(const std::string &name);

    static std::string iconName(const std::string &slug) { return "icon-" + slug + ".png"; }
    static std::string screenshotName(const std::string &slug, int n) { return "shot-" + slug + "-" + std::to_string(n) + ".png"; }
    static std::string promoName(int n) { return "promo-" + std::to_string(n) + ".png"; }
    static constexpr int screenshotCount = 3;
    static constexpr int promoCount = 3;

    // Writes the images of these applications that are missing from the folder.
    static void ensure(const std::string &folder, const std::vector<std::string> &slugs);

    // An RGB image as PNG bytes.
    static std::string encodePng(int width, int height, const std::vector<unsigned char> &rgb);
};
