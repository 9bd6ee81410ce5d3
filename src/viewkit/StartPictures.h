#pragma once
// The pictures of a start's first frame (onboarding cards, splash backgrounds, logo) and the
// dashboard's one JPEG (whose size alone would load the JPEG plugin and its library), decoded
// when the program is built: the build writes their pixels from the files of the assets
// (tools/StartPicturePack.cpp), so that a start shows them without decoding anything.
struct StartPicture
{
    const char *name; // "assets/logo/logo.png"
    int width;
    int height;
    bool alpha; // ARGB32 when set, else 32-bit RGB; four bytes a pixel, rows unpadded
    const unsigned char *bits;

    // The kept pixels of this asset, or nullptr.
    static const StartPicture *find(const char *name);
};
