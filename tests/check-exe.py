#!/usr/bin/python3
"""Checks the Windows program, chemref.exe, as Windows and Explorer see it: the hardening of its
headers (address randomisation, also above 4 GiB, with the relocations it needs; no execution
from data pages; the stack protector built in), that it imports nothing but Windows' own DLLs,
and the resources Explorer shows: the icon, the Russian version information and the manifest.

Usage: check-exe.py CHEMREF.EXE VERSION   (Debian's python3-pefile)
"""
import sys

import pefile

# Windows' own DLLs that a static Qt Widgets program may import; anything else (the MinGW
# runtime, Qt's DLLs) would have to be shipped beside the exe.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "comdlg32.dll", "d2d1.dll", "d3d11.dll", "d3d9.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "mpr.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
}

failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "MISSING: ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures.append(what)


exe = pefile.PE(sys.argv[1])
flags = exe.OPTIONAL_HEADER.DllCharacteristics
dll = pefile.DLL_CHARACTERISTICS
check("address randomisation (DYNAMIC_BASE)", bool(flags & dll["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"]))
check("64-bit address randomisation (HIGH_ENTROPY_VA)",
      bool(flags & dll["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"]))
check("no execution from data (NX_COMPAT)", bool(flags & dll["IMAGE_DLLCHARACTERISTICS_NX_COMPAT"]))
relocations = exe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
check("relocations, without which Windows cannot move the exe", relocations.Size > 0)
check("a program with windows (GUI subsystem)",
      exe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

imports = sorted(entry.dll.decode().lower() for entry in getattr(exe, "DIRECTORY_ENTRY_IMPORT", []))
# Besides, the API sets: names of parts of the system that Windows' loader maps to its own DLLs.
foreign = [name for name in imports if name not in SYSTEM_DLLS and not name.startswith("api-ms-win-")]
check("imports only Windows' own DLLs", not foreign, "also " + ", ".join(foreign))
print("imports: " + " ".join(imports))

# The exe is stripped; what the stack protector's failure says is in it only when the check is.
check("stack protector (libssp's failure linked in)", exe.__data__.find(b"stack smashing detected") >= 0)

resources = {}
if hasattr(exe, "DIRECTORY_ENTRY_RESOURCE"):
    resources = {kind.id: kind for kind in exe.DIRECTORY_ENTRY_RESOURCE.entries}
RT = pefile.RESOURCE_TYPE
check("an icon (RT_GROUP_ICON)", RT["RT_GROUP_ICON"] in resources)
if RT["RT_GROUP_ICON"] in resources:
    group = resources[RT["RT_GROUP_ICON"]].directory.entries[0].directory.entries[0].data.struct
    raw = exe.get_data(group.OffsetToData, group.Size)
    sizes = sorted({raw[6 + 14 * i] or 256 for i in range(int.from_bytes(raw[4:6], "little"))})
    check("the icon in 16, 32, 48 and 256 pixels", {16, 32, 48, 256} <= set(sizes), f"has {sizes}")

manifest = b""
if RT["RT_MANIFEST"] in resources:
    entry = resources[RT["RT_MANIFEST"]].directory.entries[0]
    check("the manifest as the process's own (resource 1)", entry.id == 1)
    item = entry.directory.entries[0].data.struct
    manifest = exe.get_data(item.OffsetToData, item.Size)
check("manifest: per-monitor DPI awareness", b"PerMonitorV2" in manifest and b"true/pm" in manifest)
check("manifest: Windows 10 and 11", b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in manifest)
check("manifest: common controls 6",
      b"Microsoft.Windows.Common-Controls" in manifest and b'version="6.0.0.0"' in manifest)

strings = {}
languages = []
for info in getattr(exe, "FileInfo", []):
    for block in info:
        for table in getattr(block, "StringTable", []):
            languages.append(table.LangID.decode())
            strings.update({k.decode(): v.decode("utf-8") for k, v in table.entries.items()})
        for var in getattr(block, "Var", []):
            languages += [f"translation {v}" for v in var.entry.values()]
check("version information in Russian (041904b0)", "041904b0" in [l.lower() for l in languages],
      f"has {languages}")
check("product name", strings.get("ProductName") == "Справочник по химии", strings.get("ProductName"))
check("description", strings.get("FileDescription") == "Справочник по химии и тест для школьников",
      strings.get("FileDescription"))
version = "%d.%d.%d" % (exe.VS_FIXEDFILEINFO[0].FileVersionMS >> 16,
                        exe.VS_FIXEDFILEINFO[0].FileVersionMS & 0xFFFF,
                        exe.VS_FIXEDFILEINFO[0].FileVersionLS >> 16) if hasattr(exe, "VS_FIXEDFILEINFO") else ""
expected = sys.argv[2]
check(f"version {expected}", version == expected and strings.get("ProductVersion") == expected and
      strings.get("FileVersion") == expected, f"{version} / {strings.get('ProductVersion')}")

sys.exit(1 if failures else 0)
