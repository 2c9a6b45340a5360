// vxXBase: one dBASE III table file of character fields.
//
// Fields are counted from 0; record arguments of the reads and writes are live
// indexes, the position among the records that are not deleted. Every field read and
// write is one transfer at the field's place in the file, so a field another program
// wrote is read as it is now; only the header and the live list (taken when the table
// opens, and kept up to date by this object's appends) are kept in memory. The one
// exception is a pass over the whole table (startPass, nextRecord), which reads the
// records ahead in blocks; no other read is ever served from its block. Writes go straight to
// the file, appends bring the record count in the file up to date at once, and the
// header (with the date of the change) is written back on close when the table
// changed. A file whose header does not fit it fails to open with one line
// "vxXBase::open: <name>: <reason>" on standard output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int vxxbase_maxheader = 10000;         // longest header read
constexpr int vxxbase_maxrecords = 100000000;    // most records of a table
constexpr int vxxbase_passblock = 65536;         // bytes a pass reads ahead at once

class vxXBase {
public:
    vxXBase();
    ~vxXBase();
    vxXBase(const vxXBase&) = delete;
    vxXBase& operator=(const vxXBase&) = delete;

    // Opens an existing table (read and write, else read only).
    bool open(const char* name);
    // Writes the header back when the table changed, and closes (nothing when closed).
    void close();
    // Makes a new table name(.dbf) with records records of fields character fields
    // "C0", "C1", ... of width + 1 characters, every field zero bytes, and leaves it
    // open. The object stays append-only afterwards.
    bool create(const char* name, int records, int fields, int width);

    int getFieldCount();
    // The number of live records.
    int getRecordCount();

    // The field text with trailing blanks removed (it also ends at a zero byte), cut
    // to fit outsize. "" for a record or field that does not exist.
    void readField(char* out, int outsize, int record, int field);
    void getString(int record, int field, char* out, int outsize);
    std::string getString(int record, int field);
    // The text read as a decimal int (leading blanks skipped); 0 when it is no number.
    int getInt(int record, int field);

    // For whoever reads whole records or tables: the record at the live index read in one
    // transfer into bytes (the record's bytes, resized to its length; nothing of it is kept
    // here). False, with bytes empty, for a record that does not exist or a failed read.
    bool readRecord(int record, std::vector<uint8_t>& bytes);
    // A field of a record read so, as readField gives it; "" for a field that does not
    // exist or bytes that are not a whole record.
    void recordField(const std::vector<uint8_t>& bytes, int field, char* out, int outsize);
    std::string recordField(const std::vector<uint8_t>& bytes, int field);

    // A pass over the whole table: startPass, then nextRecord gives the live records in
    // file order, read ahead in blocks of about vxxbase_passblock bytes (one transfer a
    // block, not one a record). A record is given as the file held it when its block was
    // read, with every write of this object since copied in; a new pass (or startPass
    // again) reads the file afresh. The pass ends, and its block is freed, when nextRecord
    // gives -1, at endPass or at close. readField and readRecord never read from the block.
    void startPass();
    // The next record of the pass into bytes (resized to the record length); its live
    // index, or -1 with bytes empty when the pass is over, none was started or the file
    // ends early (another program cut it).
    int nextRecord(std::vector<uint8_t>& bytes);
    void endPass();

    // Writes a field (cut at its width or padded with blanks), appending records at the
    // end until the live index exists. No effect on a table opened read only.
    void writeField(const char* text, int record, int field);
    void setString(int record, int field, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void setInt(int record, int field, int value);
    // Appends a record (a deleted one is reused first unless append-only), filled with
    // blanks; its live index, -1 on failure.
    int appendRecord();

    // ---- helpers ----
    bool createFile(const char* name);
    void addField(char type, int width, const char* name);
    bool writeHeader();
    bool readHeader();
    void putDate();
    static void putU16(uint8_t* at, int value);
    static void putU32(uint8_t* at, uint32_t value);
    static int getU16(const uint8_t* at);
    static uint32_t getU32(const uint8_t* at);
    int findFreeRecord();
    bool blankRecord(int recno);
    bool zeroField(int recno, int field);
    bool listLiveRecords();
    void refreshLive();
    void setAppendOnly(bool on);
    // Live index → record number, -1 beyond the end.
    int physicalRecord(int live);
    // Record number → live index, -1 for a deleted record.
    int liveIndex(int recno);
    int fieldWidth(int field);

    // ---- data ----
    struct CreateField {
        char type = 'C';
        int width = 0;
        char name[12] = {};
    };

    int fd = -1;
    bool isOpen = false;
    uint8_t header[vxxbase_maxheader] = {};
    int recordLength = 0, headerLength = 0, recordCount = 0;
    bool appendOnly = false;
    bool readOnly = false;
    std::vector<CreateField> createFields;
    std::string fileName;
    int lastAppended = -1;
    bool modified = false;
    int fieldCount = 0;
    std::vector<int> live;             // record numbers of the live records, in file order
    std::vector<int> fieldOffsets;     // offset of each field within a record
    std::vector<int> fieldWidths;

private:
    // The pass: whether one runs, the last record number it gave, and its block (the
    // records passFirst .. passFirst + passCount - 1, whole).
    bool inPass = false;
    int passRecno = -1;
    int passFirst = 0, passCount = 0;
    std::vector<uint8_t> passBlock;

    bool loadPassBlock(int recno);
    void writeIntoPass(int64_t offset, const void* data, size_t length);
    int appendAt(bool reuse);
    bool readAt(int64_t offset, void* data, size_t length);
    bool writeAt(int64_t offset, const void* data, size_t length);
    bool writeCount();
    bool fail(const char* reason);
};
