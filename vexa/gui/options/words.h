// The words of an option text: the text split at every comma, owned for as long as the
// parsers run over it. Parsers take the words they recognise by emptying them.
#pragma once

struct vxWordList {
    char** v = nullptr;   // the words, ended by a null pointer; never null after construction

    explicit vxWordList(const char* text);
    ~vxWordList();
    vxWordList(const vxWordList&) = delete;
    vxWordList& operator=(const vxWordList&) = delete;

    int count() const;
    // Word i, or "" beyond the end.
    const char* word(int i) const;
};
