#!/usr/bin/env python3
"""The Windows downloads: halvrin-VERSION-x64.zip (the programs, the licence and a short read-me, for use
without installing) and halvrin-VERSION-x64.msi (a per-user installer made with wixl). Both list the
programs they are given, so every program the build makes for Windows goes into both.

Usage: package.py zip OUT.zip --version V --licence LICENSE --readme README.txt PROGRAM...
       package.py msi OUT.msi --version V --licence LICENSE --readme README.txt --icon ICO PROGRAM...

Byte for byte the same from the same inputs: every date is SOURCE_DATE_EPOCH (else the last commit's), entries
in the order given, and the installer's package and product codes derive from what it installs, so a build
that differs in any byte has codes of its own.
"""
import argparse
import hashlib
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

# Fixed for ever: Windows Installer recognises every version of the product by it, so a newer one replaces
# an older one rather than installing beside it.
UPGRADE_CODE = uuid.UUID("6f1c2b0e-5a7d-4c41-9b8e-2d3f7a9c4e51")
PUBLISHER = "The Halvrin developers"
HELP_LINK = "https://halvrin.org/"


def epoch():
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    here = pathlib.Path(__file__).resolve().parent
    return int(subprocess.check_output(["git", "-C", str(here), "log", "-1", "--format=%ct"], text=True))


def crlf(path):
    """A text file as Windows' Notepad shows it best."""
    return path.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def make_zip(args):
    stamp = time.gmtime(max(epoch(), 315532800))[:6]  # zip dates start in 1980
    folder = f"halvrin-{args.version}"
    entries = [(p.name, p.read_bytes(), 0o755) for p in args.programs]
    entries += [("LICENSE.txt", crlf(args.licence), 0o644), ("README.txt", crlf(args.readme), 0o644)]
    with zipfile.ZipFile(args.out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=stamp)
            info.create_system = 0  # MS-DOS attributes only: nothing of the building machine's users
            info.external_attr = 0x20  # archive bit
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
            del mode


WXS = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{product}" Name="Halvrin" Language="1033" Version="{version}" Manufacturer="{publisher}"
           UpgradeCode="{upgrade}">
    <!-- Per-user: into the user's own programs folder, no elevation asked. -->
    <Package Id="{package}" InstallerVersion="500" Compressed="yes" InstallScope="perUser"
             Manufacturer="{publisher}" Description="Halvrin {version}: DC resistance of a PCB copper trace"/>
    <!-- Every build is its own product: one of the same version replaces the one installed as a newer
         version does (include_same_version below, which wixl cannot say here). -->
    <MajorUpgrade DowngradeErrorMessage="A newer version of Halvrin is already installed."/>
    <Media Id="1" Cabinet="halvrin.cab" EmbedCab="yes"/>
    <Icon Id="halvrin.ico" SourceFile="{icon}"/>
    <Property Id="ARPPRODUCTICON" Value="halvrin.ico"/>
    <Property Id="ARPHELPLINK" Value="{help}"/>
    <Property Id="ARPURLINFOABOUT" Value="{help}"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <!-- The uninstall entry's InstallLocation: where the files went, known once the folders are resolved
         (CostFinalize, 1000); wixl places a custom action only by number. -->
    <CustomAction Id="SetInstallLocation" Property="ARPINSTALLLOCATION" Value="[INSTALLDIR]"/>
    <InstallExecuteSequence>
      <Custom Action="SetInstallLocation" Sequence="1001"/>
    </InstallExecuteSequence>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="LocalAppDataFolder">
        <Directory Id="UserProgramsFolder" Name="Programs">
          <Directory Id="INSTALLDIR" Name="Halvrin">
            <Component Id="Programs" Guid="{component_programs}">
              <RegistryValue Root="HKCU" Key="Software\\Halvrin" Name="Installed" Type="integer" Value="1" KeyPath="yes"/>
{files}
              <RemoveFolder Id="RemoveInstallDir" On="uninstall"/>
            </Component>
          </Directory>
          <!-- Made for us when no other program had made it; removed when empty. -->
          <Component Id="UserPrograms" Guid="{component_user_programs}">
            <RegistryValue Root="HKCU" Key="Software\\Halvrin" Name="UserProgramsFolder" Type="integer" Value="1" KeyPath="yes"/>
            <RemoveFolder Id="RemoveUserProgramsFolder" On="uninstall"/>
          </Component>
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="StartMenu" Guid="{component_menu}">
          <Shortcut Id="StartMenuShortcut" Name="Halvrin" Description="DC resistance of a PCB copper trace"
                    Target="[INSTALLDIR]halvrin.exe" WorkingDirectory="INSTALLDIR" Icon="halvrin.ico"/>
          <RegistryValue Root="HKCU" Key="Software\\Halvrin" Name="StartMenuShortcut" Type="integer" Value="1" KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="Halvrin" Title="Halvrin" Level="1">
      <ComponentRef Id="Programs"/>
      <ComponentRef Id="UserPrograms"/>
      <ComponentRef Id="StartMenu"/>
    </Feature>
  </Product>
</Wix>
"""


def stamp_cabinet(msi, when):
    """Dates every file in the installer's cabinet at `when`. wixl 0.101 (Debian 12) takes the files' own
    times, which are set; wixl 0.106 (Debian 13) stamps them by the clock, which faketime does not reach there.
    The dates are patched where they lie: the cabinet's file list is in its stream's first sector, and no
    checksum covers it."""
    data = bytearray(msi.read_bytes())
    start = next((at for at in range(0, len(data), 512) if data[at:at + 8] == b"MSCF\0\0\0\0"), None)
    if start is None:
        sys.exit("package.py: no cabinet in the installer")
    t = time.gmtime(when)
    date = ((t.tm_year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday
    clock = (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2)
    (first,) = struct.unpack_from("<I", data, start + 16)
    (count,) = struct.unpack_from("<H", data, start + 28)
    at = start + first
    for _ in range(count):
        struct.pack_into("<HH", data, at + 10, date, clock)
        at = data.index(b"\0", at + 16) + 1
    if at - start > 512:
        sys.exit("package.py: the cabinet's file list runs past its first sector")
    msi.write_bytes(bytes(data))


def patch_table(msi, work, env, table, patch):
    """Rewrites rows of one of the installer's tables where wixl cannot say what is meant: `patch` takes each
    row's fields and returns True for a row it changed; exactly one must change."""
    exported = subprocess.run(["msiinfo", "export", str(msi), table], check=True, env=env, capture_output=True,
                              text=True).stdout
    rows = [line.rstrip("\r") for line in exported.split("\n") if line.strip()]
    patched = 0
    for i, line in enumerate(rows[3:], start=3):  # after the column names, types and keys
        fields = line.split("\t")
        if patch(fields):
            rows[i] = "\t".join(fields)
            patched += 1
    if patched != 1:
        sys.exit(f"package.py: {patched} rows of the installer's {table} table to change, not one")
    (work / f"{table}.idt").write_text("\r\n".join(rows) + "\r\n", encoding="ascii")
    subprocess.run(["msibuild", str(msi), "-i", str(work / f"{table}.idt")], check=True, env=env)


def include_same_version(fields):
    """The upgrade replaces an installed build of the same version too: the version its search for older
    products ends at is included (msidbUpgradeAttributesVersionMaxInclusive). Otherwise a rebuild of the same
    version, a product of its own, would install beside the one installed."""
    if fields[-1] != "WIX_UPGRADE_DETECTED":
        return False
    fields[4] = str(int(fields[4]) | 0x200)
    return True


def set_install_location_at_once(fields):
    """The action that sets InstallLocation runs in the sequence, as type 51 alone: wixl marks it to run inside
    the installation script (0x800), where setting a property reaches nothing the uninstall entry is written
    from."""
    if fields[0] != "SetInstallLocation":
        return False
    fields[1] = "51"
    return True


def build_identity(version, files):
    """What tells one build from another: the version and every installed file's name and bytes."""
    digest = hashlib.sha256(version.encode())
    for name, data in files:
        digest.update(struct.pack("<I", len(name)) + name.encode() + struct.pack("<Q", len(data)) + data)
    return digest.hexdigest()


def make_msi(args):
    for tool, debian in (("wixl", "wixl"), ("msibuild", "msitools"), ("faketime", "faketime")):
        if shutil.which(tool) is None:
            sys.exit(f"package.py: {tool} is missing (Debian package {debian})")
    components = {"programs": "Programs", "user_programs": "UserPrograms", "menu": "StartMenu"}
    codes = {key: uuid.uuid5(UPGRADE_CODE, f"component {value}") for key, value in components.items()}
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        # wixl takes sources relative to the .wxs: everything is copied beside it.
        for program in args.programs:
            shutil.copyfile(program, work / program.name)
        shutil.copyfile(args.icon, work / "halvrin.ico")
        (work / "LICENSE.txt").write_bytes(crlf(args.licence))
        (work / "README.txt").write_bytes(crlf(args.readme))
        names = [p.name for p in args.programs] + ["LICENSE.txt", "README.txt"]
        lines = "\n".join(
            f'              <File Id="File{i}" Name="{name}" Source="{name}"/>' for i, name in enumerate(names))
        # Windows Installer takes two packages with one package code for the same package, and a product code
        # for one set of files: both are new for each distinct build and the same for the same inputs. The
        # product changes with every build, so that any rebuild installs as a major upgrade.
        build = build_identity(args.version, [(name, (work / name).read_bytes()) for name in names + ["halvrin.ico"]])
        package = str(uuid.uuid5(UPGRADE_CODE, f"package {build}")).upper()
        wxs = WXS.format(
            product=str(uuid.uuid5(UPGRADE_CODE, f"product {build}")).upper(),
            package=package,
            upgrade=str(UPGRADE_CODE).upper(), version=args.version, publisher=PUBLISHER, help=HELP_LINK,
            icon="halvrin.ico", files=lines, component_programs=str(codes["programs"]).upper(),
            component_menu=str(codes["menu"]).upper(), component_user_programs=str(codes["user_programs"]).upper())
        (work / "halvrin.wxs").write_text(wxs, encoding="utf-8")
        # The cabinet keeps each file's time, and wixl dates the package and draws it a random package code by
        # the clock: every time is the source's, the clock stopped there, and the code set from the build.
        when = epoch()
        for name in names:
            os.utime(work / name, (when, when))
        # -f: the clock stands still at that time. Without it faketime only starts the clock there and lets it
        # run, so two builds that took different times gave installers a second apart.
        frozen = ["faketime", "-f", time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(when))]
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(when), TZ="UTC")
        out = str(args.out.resolve())
        subprocess.run(frozen + ["wixl", "-a", "x64", "-o", out, "halvrin.wxs"], check=True, env=env, cwd=work)
        patch_table(args.out.resolve(), work, env, "Upgrade", include_same_version)
        patch_table(args.out.resolve(), work, env, "CustomAction", set_install_location_at_once)
        subprocess.run(frozen + ["msibuild", out, "-s", f"Halvrin {args.version}: DC resistance of a PCB copper trace",
                                 PUBLISHER, "x64;1033", "{" + package + "}"], check=True, env=env)
        stamp_cabinet(args.out, when)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["zip", "msi"])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--licence", type=pathlib.Path, required=True)
    parser.add_argument("--readme", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path)
    parser.add_argument("programs", type=pathlib.Path, nargs="+")
    args = parser.parse_args()
    if args.kind == "zip":
        make_zip(args)
    else:
        make_msi(args)


if __name__ == "__main__":
    main()
