#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests: everything under one folder,
# a unix socket and no network port, and three queues that write each job as a
# PDF file: "KestrinoFile" to <folder>/out/print.pdf, its printer leaving the
# Generic PDF printer's margins (6.35 mm at the sides, 12.7 mm at top and
# bottom of an A4 sheet), and "KestrinoMarginesy" to <folder>/out/marginesy.pdf,
# whose printer leaves four different margins (left 4.23 mm, top 6.35 mm,
# right 12.7 mm, bottom 16.93 mm), so that a page turned onto the sheet
# shows which of its sides went where, and "KestrinoNierowne" to
# <folder>/out/nierowne.pdf, whose printer leaves wide, unequal margins (left
# 20 mm, top 30 mm, right 5 mm, bottom 10 mm): a page larger than what it
# reaches must be placed by what of it is worth printing.
#   cups-prywatny.sh start <folder>   starts it (PID in <folder>/cupsd.pid)
#   cups-prywatny.sh stop <folder>    stops it
#   cups-prywatny.sh queue <folder>   adds the queue again (after a test removed it)
# Clients reach it with CUPS_SERVER=<folder>/run/cups.sock.
set -euo pipefail
cmd=${1:?start or stop}
dir=$(realpath "${2:?folder}")

kolejka() {
  # A scheduler that has just answered may still refuse the next connection
  # on a loaded machine: the queue is added again until it takes.
  for _ in $(seq 1 50); do
    lpadmin -p KestrinoFile -E -v "file://$dir/out/print.pdf" \
            -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd -o PageSize=A4 2>"$dir/log/lpadmin.err" && break
    sleep 0.1
  done
  lpstat -p KestrinoFile >/dev/null 2>&1 || { echo "the queue was not added" >&2; cat "$dir/log/lpadmin.err" >&2; exit 1; }
  cupsenable KestrinoFile 2>/dev/null || true
  cupsaccept KestrinoFile 2>/dev/null || true
}

# A queue whose printer is the Generic PDF printer with A4's printable area
# changed: kolejka_z_obszarem QUEUE FILE "left bottom right top", in points
# from the lower left corner of the PPD's A4 sheet (595 x 842 points).
kolejka_z_obszarem() {
  local nazwa=$1 plik=$2 obszar=$3
  sed "s|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: \"$obszar\"|" \
      /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd > "$dir/ppd/$plik.ppd"
  grep -q "^\*ImageableArea A4/A4: \"$obszar\"" "$dir/ppd/$plik.ppd" \
    || { echo "the PPD of the queue $nazwa was not made" >&2; exit 1; }
  for _ in $(seq 1 50); do
    lpadmin -p "$nazwa" -E -v "file://$dir/out/$plik.pdf" \
            -P "$dir/ppd/$plik.ppd" -o PageSize=A4 2>"$dir/log/lpadmin.err" && break
    sleep 0.1
  done
  lpstat -p "$nazwa" >/dev/null 2>&1 || { echo "the queue $nazwa was not added" >&2; cat "$dir/log/lpadmin.err" >&2; exit 1; }
  cupsenable "$nazwa" 2>/dev/null || true
  cupsaccept "$nazwa" 2>/dev/null || true
}

case "$cmd" in
start)
  mkdir -p "$dir"/{run,spool,tmp,cache,state,log,out,ppd}
  # The filters run as an unprivileged user: they must reach the job files.
  chmod 0755 "$dir" "$dir"/{run,cache,state,log,ppd}
  chmod 1777 "$dir"/{spool,tmp,out}
  cat > "$dir/cupsd.conf" <<CONF
Listen $dir/run/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel warn
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
  cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
FileDevice Yes
CONF
  /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! > "$dir/cupsd.pid"
  export CUPS_SERVER="$dir/run/cups.sock"
  for _ in $(seq 1 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  lpstat -r >/dev/null 2>&1 || { echo "cupsd did not start" >&2; cat "$dir/log/"* >&2 || true; exit 1; }
  kolejka
  # Four different margins, so that a page turned onto the sheet shows which
  # of its sides went where.
  kolejka_z_obszarem KestrinoMarginesy marginesy "12 48 559 824"
  # Left 20, top 30, right 5 and bottom 10 mm, to a hundredth of a point.
  kolejka_z_obszarem KestrinoNierowne nierowne "56.69 28.35 580.83 756.96"
  ;;
queue)
  export CUPS_SERVER="$dir/run/cups.sock"
  kolejka
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
  fi
  ;;
*)
  echo "usage: $0 start|stop|queue <folder>" >&2; exit 2 ;;
esac
