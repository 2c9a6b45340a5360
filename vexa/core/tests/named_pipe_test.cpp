// A named pipe where a picture or a table is expected is refused at once: nothing waits
// for a writer that never comes.
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(NamedPipe, PicturesAndTablesRefuseIt)
{
    char dir[] = "/tmp/vexa_fifoXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string fifo = std::string(dir) + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 8;
    pm.height = 8;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    EXPECT_FALSE(vxpxmap_loadfromfile_ppm(&pm, fifo.c_str(), nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_loadfromfile_bmp(&pm, fifo.c_str(), nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_loadfromfile_pcx(&pm, fifo.c_str(), nullptr, 0, 0, -1, -1));
    vxpxmap_free(&pm);

    vxXBase table;
    EXPECT_FALSE(table.open(fifo.c_str()));
    chmod(fifo.c_str(), 0400);   // read-only: the second open must not wait either
    EXPECT_FALSE(table.open(fifo.c_str()));

    unlink(fifo.c_str());
    rmdir(dir);
}
