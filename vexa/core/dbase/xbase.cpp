// vxXBase: dBASE III tables of character fields.
#include "vexa/core/dbase/xbase.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/options/cfgstr_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Flag bytes are read in blocks of this size while the live list is built.
constexpr size_t scan_block = vxxbase_passblock;

// A field's bytes as text: up to a zero byte, trailing blanks removed, cut to fit outsize.
void field_text(const uint8_t* p, int width, char* out, int outsize)
{
    const uint8_t* z = (const uint8_t*)std::memchr(p, 0, (size_t)width);
    size_t n = z ? (size_t)(z - p) : (size_t)width;
    while (n > 0 && p[n - 1] == ' ')
        n--;
    if (n > (size_t)outsize - 1)
        n = (size_t)outsize - 1;
    std::memcpy(out, p, n);
    out[n] = 0;
}

// Reads up to n bytes at offset; the bytes read (fewer where the file ends), -1 on failure.
int64_t pread_upto(int fd, void* to, size_t n, int64_t offset)
{
    char* p = (char*)to;
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, p + got, n - got, (off_t)(offset + (int64_t)got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += (size_t)r;
    }
    return (int64_t)got;
}

bool pread_full(int fd, void* to, size_t n, int64_t offset)
{
    return pread_upto(fd, to, n, offset) == (int64_t)n;
}

} // namespace

vxXBase::vxXBase() = default;

vxXBase::~vxXBase()
{
    close();
}

// ---- header fields ----

void vxXBase::putU16(uint8_t* at, int value)
{
    at[0] = (uint8_t)(value & 0xFF);
    at[1] = (uint8_t)((value >> 8) & 0xFF);
}

void vxXBase::putU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        at[i] = (uint8_t)(value >> (8 * i));
}

int vxXBase::getU16(const uint8_t* at)
{
    return at[0] | (at[1] << 8);
}

uint32_t vxXBase::getU32(const uint8_t* at)
{
    return (uint32_t)at[0] | ((uint32_t)at[1] << 8) | ((uint32_t)at[2] << 16) | ((uint32_t)at[3] << 24);
}

void vxXBase::putDate()
{
    int year = vxgetyear() - 1900;
    if (year > 100)
        year -= 100;
    header[1] = (uint8_t)year;
    header[2] = (uint8_t)vxgetmonth();
    header[3] = (uint8_t)vxgetday();
}

// ---- file access ----

bool vxXBase::readAt(int64_t offset, void* data, size_t length)
{
    return fd >= 0 && pread_full(fd, data, length, offset);
}

bool vxXBase::writeAt(int64_t offset, const void* data, size_t length)
{
    if (fd < 0 || readOnly)
        return false;
    // What this object writes, a pass gives: the bytes go into the pass's block too (all
    // of them, also when the write fails part way, since the file may hold any part).
    writeIntoPass(offset, data, length);
    const char* p = (const char*)data;
    while (length > 0) {
        ssize_t w = ::pwrite(fd, p, length, (off_t)offset);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            passCount = 0;   // the file's bytes are not known now: the pass reads them again
            return false;
        }
        p += w;
        length -= (size_t)w;
        offset += w;
    }
    return true;
}

bool vxXBase::writeCount()
{
    putU32(header + 4, (uint32_t)recordCount);
    return writeAt(4, header + 4, 4);
}

bool vxXBase::writeHeader()
{
    if (headerLength <= 0 || headerLength > vxxbase_maxheader)
        return false;
    return writeAt(0, header, (size_t)headerLength);
}

bool vxXBase::fail(const char* reason)
{
    std::printf("vxXBase::open: %s: %s\n", fileName.c_str(), reason);
    std::fflush(stdout);
    return false;
}

// Reads and checks the header: every length in it must fit the file.
bool vxXBase::readHeader()
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return fail("cannot read");
    int64_t size = st.st_size;
    if (size < 32 || !pread_full(fd, header, 32, 0))
        return fail("file shorter than a header");
    headerLength = getU16(header + 8);
    if (headerLength > vxxbase_maxheader)
        return fail("header too long");
    if (headerLength < 65)
        return fail("no fields");
    if (headerLength > size)
        return fail("header longer than the file");
    if (!pread_full(fd, header, (size_t)headerLength, 0))
        return fail("cannot read");
    recordLength = getU16(header + 10);
    uint32_t count = getU32(header + 4);
    fieldCount = (headerLength - 33) / 32;
    if (header[32 + 32 * fieldCount] != 0x0D)
        return fail("no header terminator");
    if (recordLength < 1)
        return fail("record length 0");
    if (count > (uint32_t)vxxbase_maxrecords)
        return fail("too many records");
    if ((int64_t)headerLength + (int64_t)count * recordLength > size)
        return fail("record count does not fit the file");
    recordCount = (int)count;

    fieldOffsets.assign((size_t)fieldCount, 0);
    fieldWidths.assign((size_t)fieldCount, 0);
    int offset = 1;
    for (int f = 0; f < fieldCount; f++) {
        const uint8_t* d = header + 32 + 32 * f;
        int width = 0;
        if (d[11] == 'C')
            width = getU16(d + 16);
        else if (d[11] == 'N' || d[11] == 'L')
            width = d[16];
        fieldOffsets[(size_t)f] = offset;
        fieldWidths[(size_t)f] = width;
        offset += width;
        if (offset > recordLength)
            return fail("field wider than the record");
    }
    return true;
}

// ---- open, close, create ----

bool vxXBase::open(const char* name)
{
    close();
    if (!name)
        return false;
    fileName = name;
    std::string path = vxpath_resolve(name);
    readOnly = false;
    // Non-blocking opens: a named pipe in place of a table is refused below, not waited on.
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        readOnly = true;
    }
    if (fd < 0) {
        readOnly = false;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return false;
    }
    if (!readHeader() || !listLiveRecords()) {
        ::close(fd);
        fd = -1;
        fieldCount = 0;
        recordCount = 0;
        live.clear();
        return false;
    }
    modified = false;
    isOpen = true;
    return true;
}

void vxXBase::close()
{
    if (!isOpen)
        return;
    if (modified && !readOnly) {
        putU32(header + 4, (uint32_t)recordCount);
        putDate();
        writeHeader();
    }
    endPass();
    ::close(fd);
    fd = -1;
    isOpen = false;
    modified = false;
    live.clear();
    live.shrink_to_fit();
}

void vxXBase::addField(char type, int width, const char* name)
{
    CreateField f;
    f.type = type;
    f.width = width;
    std::snprintf(f.name, sizeof f.name, "%s", name ? name : "");
    for (char* p = f.name; *p; p++)
        if (*p >= 'a' && *p <= 'z')
            *p = (char)(*p - 32);
    createFields.push_back(f);
}

bool vxXBase::createFile(const char* name)
{
    std::string path = vxpath_resolve(name);
    int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f < 0)
        return false;
    fd = f;
    readOnly = false;
    return true;
}

bool vxXBase::create(const char* name, int records, int fields, int width)
{
    close();
    if (!name || records < 0 || records > vxxbase_maxrecords || fields < 1 || width < 0)
        return false;
    // The header and the record length must fit their fields (sums in 64 bits: the
    // arguments may be anything).
    if (32 * (int64_t)fields + 33 > vxxbase_maxheader || (int64_t)fields * ((int64_t)width + 1) + 1 > 65535)
        return false;
    std::string file = name;
    if (file.find(".dbf") == std::string::npos && file.find(".DBF") == std::string::npos)
        file += ".dbf";
    fileName = file;
    if (!createFile(file.c_str()))
        return false;
    createFields.clear();
    for (int i = 0; i < fields; i++) {
        char fname[16];
        std::snprintf(fname, sizeof fname, "c%d", i);
        addField('C', width + 1, fname);
    }

    std::memset(header, 0, sizeof header);
    headerLength = 32 * fields + 33;
    recordLength = 1;
    for (auto& f : createFields)
        recordLength += f.width;
    header[0] = 3;
    putDate();
    putU32(header + 4, 0);
    putU16(header + 8, headerLength);
    putU16(header + 10, recordLength);
    header[29] = 3;
    for (size_t i = 0; i < createFields.size(); i++) {
        uint8_t* d = header + 32 + 32 * i;
        std::memcpy(d, createFields[i].name, std::strlen(createFields[i].name));
        d[11] = (uint8_t)createFields[i].type;
        putU16(d + 16, createFields[i].width);
    }
    header[headerLength - 1] = 0x0D;
    bool ok = writeHeader();
    ::close(fd);
    fd = -1;
    if (!ok || !open(file.c_str()))
        return false;
    setAppendOnly(true);

    // The records: a blank flag byte and zero bytes in every field, written in
    // blocks; the count in the file follows each block.
    std::vector<uint8_t> block;
    const int perblock = std::max(1, (int)(1 << 20) / recordLength);
    while (recordCount < records) {
        int n = std::min(perblock, records - recordCount);
        block.assign((size_t)n * (size_t)recordLength, 0);
        for (int i = 0; i < n; i++)
            block[(size_t)i * (size_t)recordLength] = ' ';
        if (!writeAt(headerLength + (int64_t)recordCount * recordLength, block.data(), block.size()))
            return false;
        for (int i = 0; i < n; i++)
            live.push_back(recordCount + i);
        recordCount += n;
        lastAppended = recordCount - 1;
        modified = true;
        if (!writeCount())
            return false;
    }
    return true;
}

// ---- the live list ----

// Reads the flag byte of every record, a block of records at a time (the block is
// not kept).
bool vxXBase::listLiveRecords()
{
    live.clear();
    live.reserve((size_t)recordCount);
    const int perblock = std::max(1, (int)(scan_block / (size_t)recordLength));
    std::vector<uint8_t> block;
    for (int first = 0; first < recordCount; first += perblock) {
        int n = std::min(perblock, recordCount - first);
        // The last record needs only its flag byte.
        size_t bytes = (size_t)(n - 1) * (size_t)recordLength + 1;
        block.resize(bytes);
        if (!readAt(headerLength + (int64_t)first * recordLength, block.data(), bytes))
            return false;
        for (int i = 0; i < n; i++)
            if (block[(size_t)i * (size_t)recordLength] != '*')
                live.push_back(first + i);
    }
    return true;
}

void vxXBase::refreshLive()
{
    if (isOpen)
        listLiveRecords();
}

void vxXBase::setAppendOnly(bool on)
{
    appendOnly = on;
}

int vxXBase::physicalRecord(int index)
{
    if (index < 0 || index >= (int)live.size())
        return -1;
    return live[(size_t)index];
}

int vxXBase::liveIndex(int recno)
{
    auto it = std::lower_bound(live.begin(), live.end(), recno);
    if (it == live.end() || *it != recno)
        return -1;
    return (int)(it - live.begin());
}

int vxXBase::fieldWidth(int field)
{
    if (field < 0 || field >= fieldCount)
        return 0;
    return fieldWidths[(size_t)field];
}

int vxXBase::findFreeRecord()
{
    // The live list is sorted: the first gap is the first deleted record.
    for (size_t i = 0; i < live.size(); i++)
        if (live[i] != (int)i)
            return (int)i;
    if ((int)live.size() < recordCount)
        return (int)live.size();
    return -1;
}

bool vxXBase::blankRecord(int recno)
{
    std::vector<uint8_t> blanks((size_t)recordLength, ' ');
    return writeAt(headerLength + (int64_t)recno * recordLength, blanks.data(), blanks.size());
}

bool vxXBase::zeroField(int recno, int field)
{
    int width = fieldWidth(field);
    if (width <= 0)
        return true;
    std::vector<uint8_t> zeros((size_t)width, 0);
    return writeAt(headerLength + (int64_t)recno * recordLength + fieldOffsets[(size_t)field], zeros.data(),
                   zeros.size());
}

// ---- records and fields ----

int vxXBase::getFieldCount()
{
    return isOpen ? fieldCount : 0;
}

int vxXBase::getRecordCount()
{
    return isOpen ? (int)live.size() : 0;
}

int vxXBase::appendRecord()
{
    return appendAt(!appendOnly);
}

int vxXBase::appendAt(bool reuse)
{
    if (!isOpen || readOnly)
        return -1;
    int recno = reuse ? findFreeRecord() : -1;
    bool atend = recno < 0;
    if (atend) {
        if (recordCount >= vxxbase_maxrecords)
            return -1;
        recno = recordCount;
    }
    // The record first, then the count that makes it part of the table.
    if (!blankRecord(recno))
        return -1;
    if (atend) {
        recordCount++;
        if (!writeCount()) {
            recordCount--;
            return -1;
        }
    }
    lastAppended = recno;
    modified = true;
    live.insert(std::lower_bound(live.begin(), live.end(), recno), recno);
    return liveIndex(recno);
}

void vxXBase::readField(char* out, int outsize, int record, int field)
{
    if (!out || outsize < 1)
        return;
    out[0] = 0;
    int recno = isOpen ? physicalRecord(record) : -1;
    int width = fieldWidth(field);
    if (recno < 0 || width <= 0)
        return;
    // Straight from the file: another program may have written the field since.
    uint8_t small[256];
    std::vector<uint8_t> big;
    uint8_t* p = small;
    if (width > (int)sizeof small) {
        big.resize((size_t)width);
        p = big.data();
    }
    if (!readAt(headerLength + (int64_t)recno * recordLength + fieldOffsets[(size_t)field], p, (size_t)width))
        return;
    field_text(p, width, out, outsize);
}

bool vxXBase::readRecord(int record, std::vector<uint8_t>& bytes)
{
    int recno = isOpen ? physicalRecord(record) : -1;
    if (recno < 0 || recordLength <= 0) {
        bytes.clear();
        return false;
    }
    bytes.resize((size_t)recordLength);   // a buffer of the last record's size is not filled again
    if (readAt(headerLength + (int64_t)recno * recordLength, bytes.data(), bytes.size()))
        return true;
    bytes.clear();
    return false;
}

// ---- whole-table passes ----

void vxXBase::startPass()
{
    endPass();
    inPass = isOpen;
}

void vxXBase::endPass()
{
    inPass = false;
    passRecno = -1;
    passFirst = passCount = 0;
    std::vector<uint8_t>().swap(passBlock);
}

// Reads the block that starts at record recno: as many whole records as fit the block
// size (one at least) and the file holds. False when not even record recno is there.
bool vxXBase::loadPassBlock(int recno)
{
    passCount = 0;
    const int perblock = std::max(1, (int)((size_t)vxxbase_passblock / (size_t)recordLength));
    int n = std::min(perblock, recordCount - recno);
    if (n < 1)
        return false;
    passBlock.resize((size_t)n * (size_t)recordLength);
    int64_t at = headerLength + (int64_t)recno * recordLength;
    int64_t got = fd >= 0 ? pread_upto(fd, passBlock.data(), passBlock.size(), at) : -1;
    if (got < recordLength)
        return false;
    passFirst = recno;
    passCount = (int)(got / recordLength);
    return true;
}

void vxXBase::writeIntoPass(int64_t offset, const void* data, size_t length)
{
    if (passCount <= 0)
        return;
    int64_t first = headerLength + (int64_t)passFirst * recordLength;
    int64_t end = first + (int64_t)passCount * recordLength;
    int64_t from = std::max(offset, first), to = std::min(offset + (int64_t)length, end);
    if (from < to)
        std::memcpy(passBlock.data() + (from - first), (const uint8_t*)data + (from - offset), (size_t)(to - from));
}

int vxXBase::nextRecord(std::vector<uint8_t>& bytes)
{
    // By record number, not live index: an append during the pass may shift the indexes.
    auto it = inPass ? std::upper_bound(live.begin(), live.end(), passRecno) : live.end();
    if (it == live.end()) {
        endPass();
        bytes.clear();
        return -1;
    }
    int recno = *it;
    if ((recno < passFirst || recno >= passFirst + passCount) && !loadPassBlock(recno)) {
        endPass();
        bytes.clear();
        return -1;
    }
    passRecno = recno;
    const uint8_t* p = passBlock.data() + (size_t)(recno - passFirst) * (size_t)recordLength;
    bytes.assign(p, p + recordLength);
    return (int)(it - live.begin());
}

void vxXBase::recordField(const std::vector<uint8_t>& bytes, int field, char* out, int outsize)
{
    if (!out || outsize < 1)
        return;
    out[0] = 0;
    int width = fieldWidth(field);
    if (width <= 0 || bytes.size() != (size_t)recordLength)
        return;
    field_text(bytes.data() + fieldOffsets[(size_t)field], width, out, outsize);
}

std::string vxXBase::recordField(const std::vector<uint8_t>& bytes, int field)
{
    int width = fieldWidth(field);
    std::string s((size_t)std::max(width, 0) + 1, '\0');
    recordField(bytes, field, &s[0], (int)s.size());
    s.resize(std::strlen(s.c_str()));
    return s;
}

void vxXBase::getString(int record, int field, char* out, int outsize)
{
    readField(out, outsize, record, field);
}

std::string vxXBase::getString(int record, int field)
{
    int width = fieldWidth(field);
    std::string s((size_t)width + 1, '\0');
    readField(&s[0], width + 1, record, field);
    s.resize(std::strlen(s.c_str()));
    return s;
}

int vxXBase::getInt(int record, int field)
{
    return vxcfgtext::parse_int(getString(record, field).c_str());
}

void vxXBase::writeField(const char* text, int record, int field)
{
    if (!isOpen || readOnly || !text || record < 0 || record >= vxxbase_maxrecords)
        return;
    int width = fieldWidth(field);
    if (width <= 0)
        return;
    // New records go to the end here: a deleted record taken from the middle would
    // shift the live indexes, and the text would land on a record that was there.
    while (record >= (int)live.size())
        if (appendAt(false) < 0)
            return;
    int recno = live[(size_t)record];
    std::vector<char> bytes((size_t)width, ' ');
    size_t n = strnlen(text, (size_t)width);
    std::memcpy(bytes.data(), text, n);
    writeAt(headerLength + (int64_t)recno * recordLength + fieldOffsets[(size_t)field], bytes.data(),
            bytes.size());
    modified = true;
}

void vxXBase::setString(int record, int field, const char* format, ...)
{
    char text[2000];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    writeField(text, record, field);
}

void vxXBase::setInt(int record, int field, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeField(text, record, field);
}
