// The mounted volumes (mount point, label, device, removable) and the eject of one.
//
// Real: the mounts of /proc/self/mountinfo (its octal escapes decoded), a device's
// first mount of its whole file system only (bind mounts of a subfolder and a second
// mount of the same device are left out); labels from /dev/disk/by-label (where no
// device manager keeps that folder, from "blkid" of a removable device); removable
// from /sys/class/block (a loop device counts, so a mounted image stands in for a
// stick). The eject syncs the volume's file system, then runs "udisksctl unmount" and
// "udisksctl power-off" as child programs with argument vectors.
//
// Headless: the volumes a test set (none at start). In either backend the environment
// variable VEXA_VOLUMES_ROOT, a folder whose subfolders are removable volumes named by
// their labels, replaces the volumes. Ejects of those are recorded, not done.
//
// Texts are Windows-1252, as every path of the library.
#pragma once

#include <string>
#include <vector>

struct vxplat_volume {
    std::string mountPoint;
    std::string label;        // "" when the volume has none
    std::string device;       // "/dev/sdb1"; "" for a stand-in volume
    bool removable = false;
};

std::vector<vxplat_volume> vxplat_volumes();
// Syncs and ejects the volume mounted at mountPoint; false when it is not a known
// volume or the eject failed.
bool vxplat_volume_eject(const char* mountPoint);

// ---- the pieces, for tests ----
// The real volumes whatever the backend and VEXA_VOLUMES_ROOT say.
std::vector<vxplat_volume> vxplat_mountedvolumes();
// The whole-file-system mounts of a mountinfo text, in its order, each device once
// (labels and removable not filled).
std::vector<vxplat_volume> vxplat_parsemountinfo(const std::string& text);
// A mountinfo field with its "\ooo" escapes decoded.
std::string vxplat_unescapemount(const std::string& field);

// ---- headless ----
void vxheadless_set_volumes(const std::vector<vxplat_volume>& volumes);
// The mount points of the recorded ejects, oldest first.
std::vector<std::string> vxheadless_ejects();
// What recorded ejects report (true unless a test says otherwise).
void vxheadless_set_eject_result(bool ok);
void vxheadless_clear_volumes();
