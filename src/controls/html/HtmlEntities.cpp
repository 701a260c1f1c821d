/*
 * Turns the inside of a character reference, without its '&' and ';', into the text it stands for.
 * Resolve looks first for an exact name in a sorted table and, failing that, reads the text as a
 * '#' number in base ten or sixteen. Numbers from 0x80 to 0x9F pass through a second table before
 * they become text. Both tables are constant, so calls share no changing state and may come in any
 * order. A null string means that nothing matched, and HtmlTagReader::ReadReference then keeps the
 * '&' as an ordinary character.
 */
#include "controls/html/HtmlEntities.h"

#include <QLatin1StringView>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the name table. The search halves the table by Name, so a row put out of order can be
// missed, or hide others, though it is there.
struct NamedEntity {
    // Compared case by case: "Dagger" and "dagger" are different rows with different characters.
    QLatin1StringView Name;
    // A single UTF-16 unit, so a name can only stand for a character up to U+FFFF.
    char16_t Code;
};

// The names Qt's reader knows, in the order of their characters' codes (so
// upper case first), for a binary search. Its "and" and "or" are the signs
// U+22A5 and U+22A6, not the logical ones; they are kept as it reads them.
// clang-format off
constexpr NamedEntity kNamedEntities[] = {
    {"AElig"_L1, 0x00C6}, {"AMP"_L1, 0x0026}, {"Aacute"_L1, 0x00C1}, {"Acirc"_L1, 0x00C2}, {"Agrave"_L1, 0x00C0},
    {"Alpha"_L1, 0x0391}, {"Aring"_L1, 0x00C5}, {"Atilde"_L1, 0x00C3}, {"Auml"_L1, 0x00C4}, {"Beta"_L1, 0x0392},
    {"Ccedil"_L1, 0x00C7}, {"Chi"_L1, 0x03A7}, {"Dagger"_L1, 0x2021}, {"Delta"_L1, 0x0394}, {"ETH"_L1, 0x00D0},
    {"Eacute"_L1, 0x00C9}, {"Ecirc"_L1, 0x00CA}, {"Egrave"_L1, 0x00C8}, {"Epsilon"_L1, 0x0395}, {"Eta"_L1, 0x0397},
    {"Euml"_L1, 0x00CB}, {"GT"_L1, 0x003E}, {"Gamma"_L1, 0x0393}, {"Iacute"_L1, 0x00CD}, {"Icirc"_L1, 0x00CE},
    {"Igrave"_L1, 0x00CC}, {"Iota"_L1, 0x0399}, {"Iuml"_L1, 0x00CF}, {"Kappa"_L1, 0x039A}, {"LT"_L1, 0x003C},
    {"Lambda"_L1, 0x039B}, {"Mu"_L1, 0x039C}, {"Ntilde"_L1, 0x00D1}, {"Nu"_L1, 0x039D}, {"OElig"_L1, 0x0152},
    {"Oacute"_L1, 0x00D3}, {"Ocirc"_L1, 0x00D4}, {"Ograve"_L1, 0x00D2}, {"Omega"_L1, 0x03A9},
    {"Omicron"_L1, 0x039F}, {"Oslash"_L1, 0x00D8}, {"Otilde"_L1, 0x00D5}, {"Ouml"_L1, 0x00D6}, {"Phi"_L1, 0x03A6},
    {"Pi"_L1, 0x03A0}, {"Prime"_L1, 0x2033}, {"Psi"_L1, 0x03A8}, {"QUOT"_L1, 0x0022}, {"Rho"_L1, 0x03A1},
    {"Scaron"_L1, 0x0160}, {"Sigma"_L1, 0x03A3}, {"THORN"_L1, 0x00DE}, {"Tau"_L1, 0x03A4}, {"Theta"_L1, 0x0398},
    {"Uacute"_L1, 0x00DA}, {"Ucirc"_L1, 0x00DB}, {"Ugrave"_L1, 0x00D9}, {"Upsilon"_L1, 0x03A5},
    {"Uuml"_L1, 0x00DC}, {"Xi"_L1, 0x039E}, {"Yacute"_L1, 0x00DD}, {"Yuml"_L1, 0x0178}, {"Zeta"_L1, 0x0396},
    {"aacute"_L1, 0x00E1}, {"acirc"_L1, 0x00E2}, {"acute"_L1, 0x00B4}, {"aelig"_L1, 0x00E6}, {"agrave"_L1, 0x00E0},
    {"alefsym"_L1, 0x2135}, {"alpha"_L1, 0x03B1}, {"amp"_L1, 0x0026}, {"and"_L1, 0x22A5}, {"ang"_L1, 0x2220},
    {"apos"_L1, 0x0027}, {"aring"_L1, 0x00E5}, {"asymp"_L1, 0x2248}, {"atilde"_L1, 0x00E3}, {"auml"_L1, 0x00E4},
    {"bdquo"_L1, 0x201E}, {"beta"_L1, 0x03B2}, {"brvbar"_L1, 0x00A6}, {"bull"_L1, 0x2022}, {"cap"_L1, 0x2229},
    {"ccedil"_L1, 0x00E7}, {"cedil"_L1, 0x00B8}, {"cent"_L1, 0x00A2}, {"chi"_L1, 0x03C7}, {"circ"_L1, 0x02C6},
    {"clubs"_L1, 0x2663}, {"cong"_L1, 0x2245}, {"copy"_L1, 0x00A9}, {"crarr"_L1, 0x21B5}, {"cup"_L1, 0x222A},
    {"curren"_L1, 0x00A4}, {"dArr"_L1, 0x21D3}, {"dagger"_L1, 0x2020}, {"darr"_L1, 0x2193}, {"deg"_L1, 0x00B0},
    {"delta"_L1, 0x03B4}, {"diams"_L1, 0x2666}, {"divide"_L1, 0x00F7}, {"eacute"_L1, 0x00E9}, {"ecirc"_L1, 0x00EA},
    {"egrave"_L1, 0x00E8}, {"empty"_L1, 0x2205}, {"emsp"_L1, 0x2003}, {"ensp"_L1, 0x2002}, {"epsilon"_L1, 0x03B5},
    {"equiv"_L1, 0x2261}, {"eta"_L1, 0x03B7}, {"eth"_L1, 0x00F0}, {"euml"_L1, 0x00EB}, {"euro"_L1, 0x20AC},
    {"exist"_L1, 0x2203}, {"fnof"_L1, 0x0192}, {"forall"_L1, 0x2200}, {"frac12"_L1, 0x00BD}, {"frac14"_L1, 0x00BC},
    {"frac34"_L1, 0x00BE}, {"frasl"_L1, 0x2044}, {"gamma"_L1, 0x03B3}, {"ge"_L1, 0x2265}, {"gt"_L1, 0x003E},
    {"hArr"_L1, 0x21D4}, {"harr"_L1, 0x2194}, {"hearts"_L1, 0x2665}, {"hellip"_L1, 0x2026}, {"iacute"_L1, 0x00ED},
    {"icirc"_L1, 0x00EE}, {"iexcl"_L1, 0x00A1}, {"igrave"_L1, 0x00EC}, {"image"_L1, 0x2111}, {"infin"_L1, 0x221E},
    {"int"_L1, 0x222B}, {"iota"_L1, 0x03B9}, {"iquest"_L1, 0x00BF}, {"isin"_L1, 0x2208}, {"iuml"_L1, 0x00EF},
    {"kappa"_L1, 0x03BA}, {"lArr"_L1, 0x21D0}, {"lambda"_L1, 0x03BB}, {"lang"_L1, 0x2329}, {"laquo"_L1, 0x00AB},
    {"larr"_L1, 0x2190}, {"lceil"_L1, 0x2308}, {"ldquo"_L1, 0x201C}, {"le"_L1, 0x2264}, {"lfloor"_L1, 0x230A},
    {"lowast"_L1, 0x2217}, {"loz"_L1, 0x25CA}, {"lrm"_L1, 0x200E}, {"lsaquo"_L1, 0x2039}, {"lsquo"_L1, 0x2018},
    {"lt"_L1, 0x003C}, {"macr"_L1, 0x00AF}, {"mdash"_L1, 0x2014}, {"micro"_L1, 0x00B5}, {"middot"_L1, 0x00B7},
    {"minus"_L1, 0x2212}, {"mu"_L1, 0x03BC}, {"nabla"_L1, 0x2207}, {"nbsp"_L1, 0x00A0}, {"ndash"_L1, 0x2013},
    {"ne"_L1, 0x2260}, {"ni"_L1, 0x220B}, {"not"_L1, 0x00AC}, {"notin"_L1, 0x2209}, {"nsub"_L1, 0x2284},
    {"ntilde"_L1, 0x00F1}, {"nu"_L1, 0x03BD}, {"oacute"_L1, 0x00F3}, {"ocirc"_L1, 0x00F4}, {"oelig"_L1, 0x0153},
    {"ograve"_L1, 0x00F2}, {"oline"_L1, 0x203E}, {"omega"_L1, 0x03C9}, {"omicron"_L1, 0x03BF},
    {"oplus"_L1, 0x2295}, {"or"_L1, 0x22A6}, {"ordf"_L1, 0x00AA}, {"ordm"_L1, 0x00BA}, {"oslash"_L1, 0x00F8},
    {"otilde"_L1, 0x00F5}, {"otimes"_L1, 0x2297}, {"ouml"_L1, 0x00F6}, {"para"_L1, 0x00B6}, {"part"_L1, 0x2202},
    {"percnt"_L1, 0x0025}, {"permil"_L1, 0x2030}, {"perp"_L1, 0x22A5}, {"phi"_L1, 0x03C6}, {"pi"_L1, 0x03C0},
    {"piv"_L1, 0x03D6}, {"plusmn"_L1, 0x00B1}, {"pound"_L1, 0x00A3}, {"prime"_L1, 0x2032}, {"prod"_L1, 0x220F},
    {"prop"_L1, 0x221D}, {"psi"_L1, 0x03C8}, {"quot"_L1, 0x0022}, {"rArr"_L1, 0x21D2}, {"radic"_L1, 0x221A},
    {"rang"_L1, 0x232A}, {"raquo"_L1, 0x00BB}, {"rarr"_L1, 0x2192}, {"rceil"_L1, 0x2309}, {"rdquo"_L1, 0x201D},
    {"real"_L1, 0x211C}, {"reg"_L1, 0x00AE}, {"rfloor"_L1, 0x230B}, {"rho"_L1, 0x03C1}, {"rlm"_L1, 0x200F},
    {"rsaquo"_L1, 0x203A}, {"rsquo"_L1, 0x2019}, {"sbquo"_L1, 0x201A}, {"scaron"_L1, 0x0161}, {"sdot"_L1, 0x22C5},
    {"sect"_L1, 0x00A7}, {"shy"_L1, 0x00AD}, {"sigma"_L1, 0x03C3}, {"sigmaf"_L1, 0x03C2}, {"sim"_L1, 0x223C},
    {"spades"_L1, 0x2660}, {"sub"_L1, 0x2282}, {"sube"_L1, 0x2286}, {"sum"_L1, 0x2211}, {"sup"_L1, 0x2283},
    {"sup1"_L1, 0x00B9}, {"sup2"_L1, 0x00B2}, {"sup3"_L1, 0x00B3}, {"supe"_L1, 0x2287}, {"szlig"_L1, 0x00DF},
    {"tau"_L1, 0x03C4}, {"there4"_L1, 0x2234}, {"theta"_L1, 0x03B8}, {"thetasym"_L1, 0x03D1},
    {"thinsp"_L1, 0x2009}, {"thorn"_L1, 0x00FE}, {"tilde"_L1, 0x02DC}, {"times"_L1, 0x00D7}, {"trade"_L1, 0x2122},
    {"uArr"_L1, 0x21D1}, {"uacute"_L1, 0x00FA}, {"uarr"_L1, 0x2191}, {"ucirc"_L1, 0x00FB}, {"ugrave"_L1, 0x00F9},
    {"uml"_L1, 0x00A8}, {"upsih"_L1, 0x03D2}, {"upsilon"_L1, 0x03C5}, {"uuml"_L1, 0x00FC}, {"weierp"_L1, 0x2118},
    {"xi"_L1, 0x03BE}, {"yacute"_L1, 0x00FD}, {"yen"_L1, 0x00A5}, {"yuml"_L1, 0x00FF}, {"zeta"_L1, 0x03B6},
    {"zwj"_L1, 0x200D}, {"zwnj"_L1, 0x200C},
};
// clang-format on

// Numbers 0x80 to 0x9F name the characters of Windows-1252 there, as pages
// written in it mean them; the five it leaves out stand for themselves.
// clang-format off
constexpr char16_t kWindows1252From0x80[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

} // namespace

namespace HtmlEntities {

// Names are tried before numbers; no name in the table starts with '#', so the two forms cannot be
// confused. An empty entity matches no name and is too short for a number, so it gives a null
// string.
QString Resolve(QStringView entity)
{
    // Finds the first row whose name is not less than the entity, which is the match only if there
    // is one: "alph" lands on "alpha".
    const auto* named = std::lower_bound(std::begin(kNamedEntities), std::end(kNamedEntities), entity,
                                         [](const NamedEntity& each, QStringView wanted) {
                                             // True while the row's name sorts before the wanted
                                             // one. The comparison is case-sensitive, in the order
                                             // the table is sorted by.
                                             return QStringView(wanted).compare(each.Name) > 0;
                                         });
    // The end has to be ruled out before the row is read: a text that sorts after "zwnj", such as
    // "zzz", gets there. The equality then turns away near misses.
    if (named != std::end(kNamedEntities) && entity.compare(named->Name) == 0) {
        return QString(QChar(named->Code));
    }
    // At least one character must follow the '#', so that digits.front() below has something to
    // read.
    if (entity.size() < 2 || entity.front() != u'#') {
        return {};
    }
    QStringView digits = entity.sliced(1);
    int base = 10;
    // Either case of the 'x' is taken, so "#x73" and "#X73" both give 0x73, the letter 's'.
    if (digits.front().toLower() == u'x') {
        digits = digits.sliced(1);
        base = 16;
    }
    bool ok = false;
    char32_t code = digits.toUInt(&ok, base);
    // Fails for "#x", which has no digits left, for characters that are no digits of the base, and
    // for a number too large for an unsigned int.
    if (!ok) {
        return {};
    }
    // The upper bound is exclusive and keeps the index within the table's 32 entries. For example,
    // "#150" is 0x96, index 22, and becomes U+2013, the en dash.
    if (code >= 0x80 && code < 0xA0) {
        code = kWindows1252From0x80[code - 0x80];
    }
    // A code above U+FFFF takes two UTF-16 units, which is why a single QChar would not do here:
    // "#128512" is 0x1F600 and gives the pair 0xD83D, 0xDE00. For "#0" the result is one U+0000
    // character, which is not a null string, so the caller counts it as resolved.
    return QStringView(QChar::fromUcs4(code)).toString();
}

} // namespace HtmlEntities
