#!/bin/sh
# Prints, one "deb URI SUITE COMPONENTS" line each, the Debian archives this machine's apt uses,
# with the machine's release in their suites replaced by SUITE: bookworm, bookworm-updates and
# bookworm-security become trixie, trixie-updates and trixie-security from the same mirrors.
# Archives whose suites do not name the machine's release (other vendors') are left out.
# Usage: debianSources.sh SUITE
set -eu
suite=$1
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Created-By: Packages' | sort -u |
  awk -v release="$release" -v suite="$suite" '
    $2 == release || index($2, release "-") == 1 {
      key = $1 " " suite substr($2, length(release) + 1)
      if (!(key in components)) order[++count] = key
      components[key] = components[key] " " $3
    }
    END {
      for (i = 1; i <= count; i++) print "deb " order[i] components[order[i]]
      if (count == 0) exit 1
    }' ||
  { echo "no Debian archive for $release in the apt sources of this machine" >&2; exit 1; }
