// Feeds arbitrary bytes through the page decoding, the HTML parser and the selector matcher,
// the way the store-page scraper does. The first line is a selector of the fuzzer's own.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "scraping/CssSelector.h"
#include "scraping/HtmlDocument.h"
#include "scraping/ImageFetcher.h"
#include "scraping/PageFetcher.h"

namespace {

void query(const HtmlDocument &document, const std::vector<CssSelector> &selectors)
{
    for (const CssSelector &selector : selectors) {
        for (const HtmlElement &element : document.select(selector)) {
            (void)element.tagName();
            if (const std::optional<QString> source = element.attribute(QStringLiteral("src")))
                (void)ImageFetcher::_makeAbsoluteUrl(
                    QStringLiteral("https://store.localhost/store/apps/details?id=x"), *source);
        }
        (void)document.selectFirst(selector);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray selectorText = newline >= 0 ? input.left(newline) : QByteArray();
    const QByteArray html = newline >= 0 ? input.mid(newline + 1) : input;

    std::vector<CssSelector> selectors;
    if (std::optional<CssSelector> own = CssSelector::parse(QString::fromUtf8(selectorText)))
        selectors.push_back(std::move(*own));
    selectors.push_back(*CssSelector::parse(QStringLiteral("img.T75of.cN0oRe.fFmL2e")));
    selectors.push_back(*CssSelector::parse(QStringLiteral("img[itemprop=\"image\"]")));

    // Raw bytes straight to the parser, and the decoded page as the scraper sees it.
    query(HtmlDocument(html), selectors);
    PageFetcher::Page page;
    page.status = 200;
    page.body = html;
    page.contentType = QStringLiteral("text/html");
    query(HtmlDocument(page.text()), selectors);
    return 0;
}
