# The fastest and the median of a list of run times, for the start-up benches: each keeps its runs as
# space-separated numbers per program and passes the list.
function sorted(list, v,   n, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n
}
function lowest(list,   v) { sorted(list, v); return v[1] }
function median(list,   v, n) { n = sorted(list, v); return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
