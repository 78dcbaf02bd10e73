# Draws the balance report from the files scripts/balance-report.py wrote in `dir`:
# coins, level and size level over the game minutes (median line, 10th-90th percentile band) for
# each profile, and the minute at which each prestige, boss and shark first came.
# Called by scripts/balance.sh as: gnuplot -e "dir='...'; png='...'; minutes=M; profiles='offers none'" balance-plot.gp
set terminal pngcairo size 1600,1200 font "DejaVu Sans,13" background rgb "white"
set output png
set style fill transparent solid 0.22 noborder
set grid lc rgb "#dddddd"
set key top left opaque
set xrange [0:minutes]
set xlabel "game minute"
cOffers = "#1f77b4"
cNone = "#d95f02"
bands(p) = dir."/bands-".p.".dat"
colour(p) = p eq "offers" ? cOffers : cNone
name(p) = p eq "offers" ? "takes every offer" : "takes no offer"

set multiplot layout 2,2 title "Shark Ocean pacing: the bot's games, median and 10th-90th percentile" font ",16"

# Columns: minute, then p10 p50 p90 of coins (2-4), level (5-7), size level (8-10).
set title "Coins in the wallet"
set key bottom right
set logscale y
set ylabel "coins"
set format y "10^{%T}"
plot for [p in profiles] bands(p) using 1:($2+1):($4+1) with filledcurves lc rgb colour(p) notitle, \
     for [p in profiles] bands(p) using 1:($3+1) with lines lw 2.5 lc rgb colour(p) title name(p)
unset logscale y
set format y "%g"

set title "Experience level"
set key top left
set ylabel "level"
plot for [p in profiles] bands(p) using 1:5:7 with filledcurves lc rgb colour(p) notitle, \
     for [p in profiles] bands(p) using 1:6 with lines lw 2.5 lc rgb colour(p) title name(p)

set title "Size level (a prestige starts it again from 0)"
set ylabel "size level"
set logscale y
plot for [p in profiles] bands(p) using 1:($8+1):($10+1) with filledcurves lc rgb colour(p) notitle, \
     for [p in profiles] bands(p) using 1:($9+1) with lines lw 2.5 lc rgb colour(p) title name(p)
unset logscale y

# Columns: row, profile (0 offers, 1 none), median, p10, p90, label.
set title "Minute of each first prestige, boss and shark (median, 10th-90th)"
set ylabel ""
set xlabel "game minute"
set key top right
set grid ytics
load dir."/milestones.gp"
set ytics scale 0
ms = dir."/milestones.dat"
offsetOf(p) = p == 0 ? -0.15 : 0.15
if (milestonesReached) {
  plot ms using ($2 == 0 ? $3 : 1/0):($1 + offsetOf($2)):4:5 with xerrorbars pt 7 ps 1.3 lw 2 lc rgb cOffers title "takes every offer", \
       ms using ($2 == 1 ? $3 : 1/0):($1 + offsetOf($2)):4:5 with xerrorbars pt 7 ps 1.3 lw 2 lc rgb cNone title "takes no offer"
} else {
  plot 1/0 notitle
}
unset multiplot
