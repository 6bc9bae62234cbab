#pragma once
// Right-to-left text for labels that lay characters out left to right with no
// bidirectional reordering: the code points of a reading-order text reversed, with
// runs of ASCII letters and digits (with the spaces and . , : - ' / between them) and
// "{n}" placeholders kept in their own order, and ( ) [ ] < > mirrored outside them.
#include <string>
#include <string_view>

// Reading order in, display order out; applying it twice gives the text back. UTF-8.
std::string DisplayOrder(std::string_view readingOrder);
